// Every user action outside the canvas tools is a named command ("file:open", "view:zoom-in"),
// run by id through one manager that checks and completes its arguments before the handler runs.
import { z } from 'zod';
import { EventEmitter } from '../events/eventEmitter';

export type ParamsShape = z.ZodRawShape;
export type CommandArgs<S extends ParamsShape> = z.output<z.ZodObject<S>>;
export type CommandHandler<S extends ParamsShape = ParamsShape> = (args: CommandArgs<S>) => unknown;

export interface CommandEntry {
  description: string;
  paramsSchema: z.ZodObject<ParamsShape>;
  handler: (args: Record<string, unknown>) => unknown;
}

// "Field <path>: <message>" for each problem; the path is "root" when the record itself is wrong.
export function describeIssues(issues: readonly z.core.$ZodIssue[]): string {
  return issues
    .map(
      (issue) =>
        `Field "${issue.path.length > 0 ? issue.path.map(String).join('.') : 'root'}": ${issue.message}`,
    )
    .join(', ');
}

export class CommandManager {
  readonly commandEntries = new Map<string, CommandEntry>();
  readonly onCommandRegistered = new EventEmitter<string>();
  readonly onBeforeExecuteCommand = new EventEmitter<string>();
  readonly onCommandExecuted = new EventEmitter<string>();

  // The first registration of an id stays; later ones are logged and ignored.
  register<S extends ParamsShape>(
    id: string,
    description: string,
    shape: S,
    handler: CommandHandler<S>,
  ): void {
    if (this.commandEntries.has(id)) {
      console.log(`Attempting to register an already-registered command: ${id}`);
      return;
    }
    if (!id || typeof handler !== 'function') {
      console.error('Attempting to register a command with a missing id, or command function.');
      return;
    }
    this.commandEntries.set(id, {
      description,
      // Unknown arguments are dropped, defaults filled in.
      paramsSchema: z.object(shape ?? {}) as unknown as z.ZodObject<ParamsShape>,
      handler: handler as CommandEntry['handler'],
    });
    this.onCommandRegistered.emit(id);
  }

  // Calls are not queued: each runs its handler to completion on its own. A handler's failure
  // reaches the caller unchanged; listeners cannot turn a success into a failure.
  async execute(id: string, args: unknown = {}): Promise<unknown> {
    const entry = this.commandEntries.get(id);
    if (!entry) throw new Error(`Command not found: ${id}`);
    this.onBeforeExecuteCommand.emit(id);
    const checked = entry.paramsSchema.safeParse(args);
    if (!checked.success)
      throw new Error(`Invalid arguments for command: "${id}" - ${describeIssues(checked.error.issues)}`);
    const result = await entry.handler(checked.data);
    this.onCommandExecuted.emit(id);
    return result;
  }

  // For the developer tools: one command in detail, or the list of all.
  print(id?: string): void {
    if (id !== undefined) {
      const entry = this.commandEntries.get(id);
      if (!entry) {
        console.error(`Command not found: ${id}`);
        return;
      }
      const schema = JSON.stringify(z.toJSONSchema(entry.paramsSchema, { unrepresentable: 'any' }), null, 2);
      console.log(`- id: ${id}\n- description: ${entry.description}\n- parameters schema: ${schema}`);
      return;
    }
    console.log(`${this.commandEntries.size} commands registered:`);
    for (const [commandId, entry] of this.commandEntries)
      console.log(`- ${commandId} \u2015 ${entry.description}`);
  }
}
