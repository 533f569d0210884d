// The sort menu's command: the folder view's order.
import { z } from 'zod';
import type { CommandManager } from './commandManager';

export interface SortOrder {
  field: 'name' | 'mtime';
  direction: 'asc' | 'desc';
}

export function registerFileSortCommand(
  commands: CommandManager,
  setSortBy: (sortBy: SortOrder) => void,
): void {
  commands.register(
    'view:file-sort',
    'Show file sort menu',
    { sortBy: z.object({ field: z.enum(['name', 'mtime']), direction: z.enum(['asc', 'desc']) }) },
    async ({ sortBy }) => setSortBy(sortBy),
  );
}
