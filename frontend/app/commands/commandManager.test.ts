import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { z } from 'zod';
import { CommandManager } from './commandManager';

// A few commands with the parameter kinds the command table uses.
function manager() {
  const commands = new CommandManager();
  const calls: [string, unknown][] = [];
  const record = (id: string) => async (args: unknown) => void calls.push([id, args]);
  commands.register('file:open', 'Open a file.', { filePath: z.string() }, record('file:open'));
  commands.register('file:save', 'Save the working file', {}, record('file:save'));
  commands.register(
    'file:delete',
    'Delete files.',
    { filePaths: z.array(z.string()) },
    record('file:delete'),
  );
  commands.register(
    'view:fit-to-screen',
    'Fit to screen',
    { scaleAdjust: z.number().optional().default(1), maxScale: z.number().optional().default(1) },
    record('view:fit-to-screen'),
  );
  commands.register(
    'view:file-sort',
    'Sort files',
    { sortBy: z.object({ field: z.enum(['name', 'modifiedAt']), order: z.enum(['asc', 'desc']) }) },
    record('view:file-sort'),
  );
  commands.register(
    'file:duplicate',
    'Duplicate a file.',
    { filePath: z.string() },
    async ({ filePath }) => `${filePath} copy`,
  );
  return { commands, calls };
}

function eventsOf(commands: CommandManager) {
  const events: string[] = [];
  commands.onBeforeExecuteCommand.addListener((id) => events.push(`before ${id}`));
  commands.onCommandExecuted.addListener((id) => events.push(`executed ${id}`));
  return events;
}

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('CommandManager.execute', () => {
  it.each([
    ['file:open', { filePath: '/a.velmo' }, { filePath: '/a.velmo' }],
    ['file:save', { stray: 1 }, {}],
    ['file:save', undefined, {}],
    ['view:fit-to-screen', undefined, { scaleAdjust: 1, maxScale: 1 }],
    ['view:fit-to-screen', { maxScale: 4 }, { scaleAdjust: 1, maxScale: 4 }],
    [
      'view:file-sort',
      { sortBy: { field: 'name', order: 'asc', x: 1 } },
      { sortBy: { field: 'name', order: 'asc' } },
    ],
    ['file:delete', { filePaths: [] }, { filePaths: [] }],
  ])('%s with %j runs with %j', async (id, args, expected) => {
    const { commands, calls } = manager();
    await commands.execute(id, args);
    expect(calls).toEqual([[id, expected]]);
  });

  it.each([
    ['file:open', {}, 'Invalid arguments for command: "file:open" - Field "filePath": '],
    [
      'view:file-sort',
      { sortBy: { field: 'size', order: 'asc' } },
      'Invalid arguments for command: "view:file-sort" - Field "sortBy.field": ',
    ],
    [
      'file:delete',
      { filePaths: ['/a', 3] },
      'Invalid arguments for command: "file:delete" - Field "filePaths.1": ',
    ],
    ['file:open', 'text', 'Invalid arguments for command: "file:open" - Field "root": '],
    ['file:open', null, 'Invalid arguments for command: "file:open" - Field "root": '],
  ])('%s with %j fails with the invalid-arguments text', async (id, args, prefix) => {
    const { commands, calls } = manager();
    const events = eventsOf(commands);
    const error = await commands.execute(id, args).then(
      () => null,
      (e: Error) => e,
    );
    expect(error?.message.startsWith(prefix)).toBe(true);
    expect(error!.message.length).toBeGreaterThan(prefix.length);
    expect(calls).toEqual([]);
    expect(events).toEqual([`before ${id}`]);
  });

  it('joins several problems with ", "', async () => {
    const { commands } = manager();
    await expect(
      commands.execute('view:file-sort', { sortBy: { field: 'size', order: 'up' } }),
    ).rejects.toThrow(
      /^Invalid arguments for command: "view:file-sort" - Field "sortBy\.field": [^,]+, Field "sortBy\.order": /,
    );
  });

  it('fails an unknown id without any event', async () => {
    const { commands } = manager();
    const events = eventsOf(commands);
    await expect(commands.execute('file:nope')).rejects.toThrow(new Error('Command not found: file:nope'));
    expect(events).toEqual([]);
  });

  it('announces a call before and after and returns the result', async () => {
    const { commands } = manager();
    const events = eventsOf(commands);
    await expect(commands.execute('file:duplicate', { filePath: '/p' })).resolves.toBe('/p copy');
    expect(events).toEqual(['before file:duplicate', 'executed file:duplicate']);
  });

  it('passes a handler failure through unchanged, without the executed event', async () => {
    const commands = new CommandManager();
    const failure = new Error('disk gone');
    commands.register('file:quit', 'Quit the application', {}, async () => {
      throw failure;
    });
    const events = eventsOf(commands);
    await expect(commands.execute('file:quit')).rejects.toBe(failure);
    expect(events).toEqual(['before file:quit']);
  });

  it('a listener that throws does not fail a command that succeeded', async () => {
    const { commands } = manager();
    commands.onCommandExecuted.addListener(() => {
      throw new Error('listener');
    });
    await expect(commands.execute('file:duplicate', { filePath: '/p' })).resolves.toBe('/p copy');
  });

  it('runs overlapping calls independently', async () => {
    const commands = new CommandManager();
    const order: string[] = [];
    let release: () => void = () => {};
    commands.register(
      'edit:slow',
      'Slow',
      {},
      () => new Promise<void>((r) => (release = () => (order.push('slow'), r()))),
    );
    commands.register('edit:fast', 'Fast', {}, async () => void order.push('fast'));
    const slow = commands.execute('edit:slow');
    await commands.execute('edit:fast');
    release();
    await slow;
    expect(order).toEqual(['fast', 'slow']);
  });
});

describe('CommandManager.register', () => {
  it('keeps the first handler and logs the duplicate', async () => {
    const { commands, calls } = manager();
    const second = vi.fn();
    commands.register('file:open', 'Other', {}, second);
    expect(console.log).toHaveBeenCalledWith(
      'Attempting to register an already-registered command: file:open',
    );
    await commands.execute('file:open', { filePath: '/x' });
    expect(second).not.toHaveBeenCalled();
    expect(calls).toHaveLength(1);
    expect(commands.commandEntries.get('file:open')!.description).toBe('Open a file.');
  });

  it.each([
    ['an empty id', '', () => {}],
    ['a missing handler', 'edit:undo', undefined],
  ])('refuses %s', (_case, id, handler) => {
    const commands = new CommandManager();
    const registered = vi.fn();
    commands.onCommandRegistered.addListener(registered);
    commands.register(id, 'x', {}, handler as never);
    expect(console.error).toHaveBeenCalledWith(
      'Attempting to register a command with a missing id, or command function.',
    );
    expect(commands.commandEntries.size).toBe(0);
    expect(registered).not.toHaveBeenCalled();
  });

  it('announces each registration with its id', () => {
    const commands = new CommandManager();
    const registered = vi.fn();
    commands.onCommandRegistered.addListener(registered);
    commands.register('help:about', 'About', {}, () => {});
    expect(registered.mock.calls).toEqual([['help:about']]);
  });
});

describe('CommandManager.print', () => {
  it('lists the commands in registration order', () => {
    const { commands } = manager();
    commands.print();
    expect(vi.mocked(console.log).mock.calls.map((c) => c[0])).toEqual([
      '6 commands registered:',
      '- file:open \u2015 Open a file.',
      '- file:save \u2015 Save the working file',
      '- file:delete \u2015 Delete files.',
      '- view:fit-to-screen \u2015 Fit to screen',
      '- view:file-sort \u2015 Sort files',
      '- file:duplicate \u2015 Duplicate a file.',
    ]);
  });

  it('shows one command with its schema in JSON Schema form', () => {
    const { commands } = manager();
    commands.print('file:open');
    const text = vi.mocked(console.log).mock.calls[0]![0] as string;
    const [idLine, descriptionLine, schemaLine] = text.split('\n', 3);
    expect([idLine, descriptionLine]).toEqual(['- id: file:open', '- description: Open a file.']);
    expect(schemaLine).toBe('- parameters schema: {');
    const schema = JSON.parse(text.slice(text.indexOf('{')));
    expect(schema).toMatchObject({
      type: 'object',
      properties: { filePath: { type: 'string' } },
      required: ['filePath'],
    });
    expect(text).toContain('\n  "type": "object"');
  });

  it('logs an unknown id as an error', () => {
    new CommandManager().print('file:nope');
    expect(console.error).toHaveBeenCalledWith('Command not found: file:nope');
  });
});
