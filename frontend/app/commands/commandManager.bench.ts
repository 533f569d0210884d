// The cost of one execute of a command that does nothing, with and without arguments to check,
// with zod configured as in the page.
import '../zodConfig';
import { bench, describe } from 'vitest';
import { z } from 'zod';
import { CommandManager } from './commandManager';

const commands = new CommandManager();
commands.register('edit:noop', 'Nothing', {}, () => {});
commands.register(
  'view:fit-to-screen',
  'Fit',
  { scaleAdjust: z.number().optional().default(1), maxScale: z.number().optional().default(1) },
  () => {},
);
commands.onCommandExecuted.addListener(() => {});

describe('CommandManager.execute', () => {
  bench('no parameters', async () => {
    await commands.execute('edit:noop');
  });
  bench('two defaulted numbers', async () => {
    await commands.execute('view:fit-to-screen', { maxScale: 2 });
  });
});
