import { describe, expect, it } from 'vitest';
import { CommandManager } from './commandManager';
import { registerFileSortCommand, type SortOrder } from './fileSortCommand';
import { registerToolCommands } from './toolCommands';
import { registerViewCommands, type ViewEditor } from './viewCommands';

function viewHarness(startScale: number) {
  const calls: unknown[][] = [];
  let scale = startScale;
  const editor: ViewEditor = {
    getScale: () => scale,
    // The editor keeps its scale between 0.1 and 10.
    zoom: (level = 1) => {
      calls.push(['zoom', level]);
      scale = Math.min(10, Math.max(0.1, level));
    },
    fitToScreen: (factor, max) => {
      calls.push(['fitToScreen', factor, max]);
      scale = 0.6;
    },
    scroll: (dx, dy) => void calls.push(['scroll', dx, dy]),
    scrollToCenter: () => void calls.push(['scrollToCenter']),
    getGridSize: () => [8, 12],
  };
  const shown: number[] = [];
  const commands = new CommandManager();
  registerViewCommands(commands, { editor: () => editor, setScale: (s) => shown.push(s) });
  return { commands, calls, shown, scale: () => scale };
}

describe('zoom commands', () => {
  it.each([
    ['view:zoom-in', 1, 1.5],
    ['view:zoom-in', 1.2, 1.5],
    ['view:zoom-in', 0.05, 0.1],
    ['view:zoom-in', 2.5, 3],
    ['view:zoom-in', 3, null],
    ['view:zoom-in', 10, null],
    ['view:zoom-in', 0, 1.5],
    ['view:zoom-out', 10, 3],
    ['view:zoom-out', 0.3, 0.25],
    ['view:zoom-out', 0.25, 0.1],
    ['view:zoom-out', 0.1, null],
    ['view:zoom-out', 1, 0.75],
    ['view:zoom-out', 0, 0.75],
    ['view:actual-size', 2.5, 1],
  ])('%s at %s goes to %s', async (id, from, to) => {
    const h = viewHarness(from);
    await h.commands.execute(id);
    if (to === null) {
      expect([h.calls, h.shown]).toEqual([[], []]);
    } else {
      expect([h.calls, h.shown]).toEqual([[['zoom', to]], [to]]);
    }
  });

  it('steps through every level up and back down, the header following each step', async () => {
    const h = viewHarness(0.1);
    for (let i = 0; i < 10; i++) await h.commands.execute('view:zoom-in');
    for (let i = 0; i < 10; i++) await h.commands.execute('view:zoom-out');
    expect(h.shown).toEqual([0.25, 0.5, 0.75, 1, 1.5, 2, 2.5, 3, 2.5, 2, 1.5, 1, 0.75, 0.5, 0.25, 0.1]);
  });
});

describe('fit and scroll commands', () => {
  it('fit-to-screen fills in 1 and 1, passes given values and reports the new scale', async () => {
    const h = viewHarness(1);
    await h.commands.execute('view:fit-to-screen');
    await h.commands.execute('view:fit-to-screen', { scaleAdjust: 0.9, maxScale: 2 });
    expect([h.calls, h.shown]).toEqual([
      [
        ['fitToScreen', 1, 1],
        ['fitToScreen', 0.9, 2],
      ],
      [0.6, 0.6],
    ]);
  });

  it.each([
    [{ maxScale: 0 }, 'maxScale'],
    [{ maxScale: -1 }, 'maxScale'],
    [{ maxScale: Infinity }, 'maxScale'],
    [{ scaleAdjust: Number.NaN }, 'scaleAdjust'],
    [{ scaleAdjust: '2' }, 'scaleAdjust'],
  ])('fit-to-screen refuses %j before anything moves', async (args, field) => {
    const h = viewHarness(1);
    await expect(h.commands.execute('view:fit-to-screen', args)).rejects.toThrow(
      `Invalid arguments for command: "view:fit-to-screen" - Field "${field}"`,
    );
    expect(h.calls).toEqual([]);
  });

  it.each([
    ['view:scroll-up', ['scroll', 0, 12]],
    ['view:scroll-down', ['scroll', 0, -12]],
    ['view:scroll-left', ['scroll', 8, 0]],
    ['view:scroll-right', ['scroll', -8, 0]],
    ['view:scroll-to-center', ['scrollToCenter']],
  ])('%s moves the view by the grid step', async (id, call) => {
    const h = viewHarness(1);
    await h.commands.execute(id);
    expect(h.calls).toEqual([call]);
  });

  it('fails plainly while no editor is mounted', async () => {
    const commands = new CommandManager();
    registerViewCommands(commands, { editor: () => null, setScale: () => {} });
    await expect(commands.execute('view:zoom-in')).rejects.toThrow('The editor is not ready');
  });
});

describe('tool commands', () => {
  it('each activates its tool; select activates the default one', async () => {
    const seen: string[] = [];
    const commands = new CommandManager();
    registerToolCommands(commands, () => ({
      activateHandler: (id) => void seen.push(id),
      activateDefaultHandler: () => void seen.push('(default)'),
    }));
    const ids = [...commands.commandEntries.keys()];
    for (const id of ids) await commands.execute(id);
    expect(ids.map((id, i) => [id, seen[i]])).toEqual([
      ['tool:select', '(default)'],
      ['tool:hand', 'Hand'],
      ['tool:eraser', 'Eraser'],
      ['tool:rectangle', 'Rectangle'],
      ['tool:ellipse', 'Ellipse'],
      ['tool:text', 'Text'],
      ['tool:image', 'Image'],
      ['tool:connector', 'Connector'],
      ['tool:line', 'Line'],
      ['tool:freehand', 'Freehand'],
      ['tool:highlighter', 'Highlighter'],
      ['tool:frame', 'Frame'],
    ]);
  });
});

describe('file sort command', () => {
  it('sets the order the sort menu names and refuses other fields', async () => {
    const orders: SortOrder[] = [];
    const commands = new CommandManager();
    registerFileSortCommand(commands, (order) => void orders.push(order));
    await commands.execute('view:file-sort', { sortBy: { field: 'mtime', direction: 'asc' } });
    await expect(
      commands.execute('view:file-sort', { sortBy: { field: 'size', direction: 'asc' } }),
    ).rejects.toThrow('Invalid arguments for command: "view:file-sort" - Field "sortBy.field"');
    await expect(commands.execute('view:file-sort')).rejects.toThrow('Field "sortBy"');
    expect(orders).toEqual([{ field: 'mtime', direction: 'asc' }]);
  });
});
