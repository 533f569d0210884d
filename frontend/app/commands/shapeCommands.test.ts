import { describe, expect, it } from 'vitest';
import { registerArrangeCommands, ARRANGE_COMMANDS } from './arrangeCommands';
import { CommandManager } from './commandManager';
import { registerEditCommands } from './editCommands';
import { registerShapeCommands } from './shapeCommands';

interface FakeShape {
  isShape: boolean;
  isPage: boolean;
  enable?: boolean;
  containable?: boolean;
  visible?: boolean;
}

// An editor whose actions record their calls; shapes a, b (locked) and c, a page and the document.
function actionsHarness(selected: string[] = []) {
  const calls: unknown[][] = [];
  const shapes: Record<string, FakeShape> = {
    a: { isShape: true, isPage: false, enable: true, containable: false, visible: true },
    b: { isShape: true, isPage: false, enable: false, containable: true, visible: true },
    c: { isShape: true, isPage: false, enable: true, containable: true, visible: false },
    page: { isShape: true, isPage: true },
    doc: { isShape: false, isPage: false },
  };
  const record =
    (name: string) =>
    (...args: unknown[]) => {
      calls.push([name, ...args]);
      if (name === 'paste') return Promise.resolve(['p1', 'p2']);
      if (name === 'copy' || name === 'cut') return Promise.resolve([]);
      return name === 'group' ? 'g1' : name === 'duplicate' ? ['copy'] : undefined;
    };
  const actions = new Proxy({} as Record<string, (...args: unknown[]) => unknown>, {
    get: (_target, name: string) => record(name),
  });
  const editor = {
    shape: (id: string) => shapes[id] ?? null,
    getGridSize: (): [number, number] => [8, 10],
    undo: () => Boolean(calls.push(['undo'])),
    redo: () => Boolean(calls.push(['redo'])),
    selection: {
      getShapes: () => [...selected],
      size: () => selected.length,
      selectAll: () => void calls.push(['selectAll']),
    },
    actions,
  };
  const commands = new CommandManager();
  registerEditCommands(commands, () => editor as never);
  registerShapeCommands(commands, () => editor as never);
  registerArrangeCommands(commands, () => editor as never);
  return { commands, calls };
}

describe('edit commands', () => {
  it.each([
    ['edit:undo', {}, [['undo']], undefined],
    ['edit:redo', {}, [['redo']], undefined],
    ['edit:select-all', {}, [['selectAll']], undefined],
    ['edit:delete', {}, [['remove', undefined]], undefined],
    ['edit:delete', { shapeIdArray: ['a', 'c'] }, [['remove', ['a', 'c']]], ['a', 'c']],
    ['edit:copy', {}, [['copy', undefined]], undefined],
    ['edit:copy', { shapeIdArray: ['b'] }, [['copy', ['b']]], ['b']],
    ['edit:cut', {}, [['cut', undefined]], undefined],
    ['edit:cut', { shapeIdArray: ['a', 'b'] }, [['cut', ['a', 'b']]], ['a', 'b']],
    ['edit:paste', {}, [['paste']], ['p1', 'p2']],
    ['edit:duplicate', {}, [['duplicate', undefined, undefined, undefined, undefined]], ['copy']],
    [
      'edit:duplicate',
      { shapeIdArray: ['a'], dx: 0, dy: -5, parentId: 'page' },
      [['duplicate', ['a'], 0, -5, 'page']],
      ['copy'],
    ],
    ['edit:duplicate', { parentId: 'b' }, [['duplicate', undefined, undefined, undefined, 'b']], ['copy']],
  ])('%s %j runs %j and answers %j', async (id, args, calls, result) => {
    const h = actionsHarness(['a']);
    expect(await h.commands.execute(id, args)).toEqual(result);
    expect(h.calls).toEqual(calls);
  });

  it.each([
    ['edit:delete', { shapeIdArray: ['a', 'doc'] }, 'Shape not found: shapeId=doc'],
    ['edit:delete', { shapeIdArray: ['page'] }, 'Shape not found: shapeId=page'],
    ['edit:delete', { shapeIdArray: ['zz'] }, 'Shape not found: shapeId=zz'],
    ['edit:copy', { shapeIdArray: ['page'] }, 'Shape not found: shapeId=page'],
    ['edit:cut', { shapeIdArray: ['doc'] }, 'Shape not found: shapeId=doc'],
    ['edit:duplicate', { parentId: 'doc' }, 'Parent not found: parentId=doc'],
    ['edit:duplicate', { parentId: 'zz' }, 'Parent not found: parentId=zz'],
    ['edit:duplicate', { shapeIdArray: ['page'] }, 'Shape not found: shapeId=page'],
    ['edit:duplicate', { dx: Infinity }, 'Field "dx"'],
    ['edit:duplicate', { dy: Number.NaN }, 'Field "dy"'],
  ])('%s %j is refused with "%s" and changes nothing', async (id, args, text) => {
    const h = actionsHarness(['a']);
    await expect(h.commands.execute(id, args)).rejects.toThrow(text);
    expect(h.calls).toEqual([]);
  });

  it('a clipboard that refuses fails the command', async () => {
    const commands = new CommandManager();
    registerEditCommands(commands, () => ({
      shape: () => ({ isShape: true, isPage: false }),
      undo: () => false,
      redo: () => false,
      selection: { selectAll: () => {} },
      actions: {
        remove: () => {},
        duplicate: () => [],
        copy: () => Promise.reject(new Error('clipboard denied')),
        cut: () => Promise.reject(new Error('clipboard denied')),
        paste: () => Promise.reject(new Error('clipboard denied')),
      },
    }));
    for (const id of ['edit:copy', 'edit:cut', 'edit:paste'])
      await expect(commands.execute(id)).rejects.toThrow('clipboard denied');
  });
});

describe('shape commands', () => {
  it.each([
    [['a', 'b'], 'shape:group', {}, [['group', undefined, undefined]], 'g1'],
    [['a'], 'shape:group', {}, [], undefined],
    [
      [],
      'shape:group',
      { shapeIdArray: ['a', 'c'], parentId: 'page' },
      [['group', ['a', 'c'], 'page']],
      'g1',
    ],
    [['a', 'b'], 'shape:group', { shapeIdArray: ['c'] }, [], undefined],
    [['a'], 'shape:ungroup', {}, [['ungroup', undefined]], undefined],
    [[], 'shape:ungroup', {}, [], undefined],
    [[], 'shape:ungroup', { shapeIdArray: ['b'] }, [['ungroup', ['b']]], undefined],
    [['a'], 'shape:move', { dx: 3 }, [['move', 3, 0, undefined]], undefined],
    [[], 'shape:move', { dx: 3 }, [], undefined],
    [[], 'shape:move', { shapeId: 'c', dy: -2 }, [['move', 0, -2, ['c']]], undefined],
    [['a'], 'shape:move-up', {}, [['moveByKey', 0, -10, false]], undefined],
    [['a'], 'shape:move-down', {}, [['moveByKey', 0, 10, false]], undefined],
    [['a'], 'shape:move-left', {}, [['moveByKey', -8, 0, false]], undefined],
    [['a'], 'shape:move-right', {}, [['moveByKey', 8, 0, false]], undefined],
    [['a'], 'shape:move-up-1px', {}, [['moveByKey', 0, -1, false]], undefined],
    [['a'], 'shape:move-down-1px', {}, [['moveByKey', 0, 1, false]], undefined],
    [['a'], 'shape:move-left-1px', {}, [['moveByKey', -1, 0, false]], undefined],
    [['a'], 'shape:move-right-1px', {}, [['moveByKey', 1, 0, false]], undefined],
    [[], 'shape:move-right-1px', {}, [], undefined],
    [['a'], 'shape:move-left', { repeat: true }, [['moveByKey', -8, 0, true]], undefined],
    [['a'], 'shape:move-down-1px', { repeat: true }, [['moveByKey', 0, 1, true]], undefined],
  ])('with %j selected, %s %j runs %j', async (selected, id, args, calls, result) => {
    const h = actionsHarness(selected);
    expect(await h.commands.execute(id, args)).toEqual(result);
    expect(h.calls).toEqual(calls);
  });

  it.each([
    ['shape:group', { parentId: 'doc' }, 'Parent not found: parentId=doc'],
    ['shape:group', { shapeIdArray: ['a', 'page'] }, 'Shape not found: shapeId=page'],
    ['shape:ungroup', { shapeIdArray: ['doc'] }, 'Shape not found: shapeId=doc'],
    ['shape:move', { shapeId: 'page', dx: 1 }, 'Shape not found: shapeId=page'],
    ['shape:move', { shapeId: 'zz' }, 'Shape not found: shapeId=zz'],
    ['shape:move', { dx: Infinity }, 'Field "dx"'],
    ['shape:move', { dy: '1' }, 'Field "dy"'],
    ['shape:move-up', { repeat: 'yes' }, 'Field "repeat"'],
  ])('%s %j is refused with "%s"', async (id, args, text) => {
    const h = actionsHarness(['a', 'b']);
    await expect(h.commands.execute(id, args)).rejects.toThrow(text);
    expect(h.calls).toEqual([]);
  });

  it.each([
    // a unlocked, b locked, c unlocked; a not a container, b and c containers; c hidden.
    ['shape:toggle-lock', ['a', 'c'], { enable: false }],
    ['shape:toggle-lock', ['a', 'b'], { enable: true }],
    ['shape:toggle-lock', [], { enable: false }],
    ['shape:toggle-container', ['b', 'c'], { containable: false }],
    ['shape:toggle-container', ['a', 'b'], { containable: true }],
    ['shape:toggle-hide', ['a', 'b'], { visible: false }],
    ['shape:toggle-hide', ['a', 'c'], { visible: true }],
  ])('%s with %j selected sets %j on all of them', async (id, selected, values) => {
    const h = actionsHarness(selected);
    await h.commands.execute(id);
    expect(h.calls).toEqual([['update', values, selected]]);
  });
});

describe('arrangement commands', () => {
  it('each runs its action with the given shapes, or with the selection (also an empty one)', async () => {
    const h = actionsHarness([]);
    for (const [verb] of ARRANGE_COMMANDS) {
      await h.commands.execute(`align:${verb}`);
      await h.commands.execute(`align:${verb}`, { shapeIdArray: ['c', 'a'] });
    }
    expect(h.calls).toEqual(
      ARRANGE_COMMANDS.flatMap(([, , action]) => [
        [action, undefined],
        [action, ['c', 'a']],
      ]),
    );
    await expect(h.commands.execute('align:align-left', { shapeIdArray: ['page'] })).rejects.toThrow(
      'Shape not found: shapeId=page',
    );
  });

  it('keeps the descriptions in their two-sentence form', () => {
    const h = actionsHarness();
    expect(h.commands.commandEntries.get('align:distribute-vertically')?.description).toBe(
      'Distribute shapes vertically. If no shapes are given, distribute selected shapes vertically.',
    );
  });
});
