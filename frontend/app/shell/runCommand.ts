// Runs a command from a button or menu item on the next turn of the event loop, so the control's
// own click handling (closing a menu) finishes first. Failures are the command's to report; here
// they are only logged.
export function runCommand(id: string, args: Record<string, unknown> = {}): void {
  setTimeout(() => {
    const commands = window.app?.commands;
    if (!commands) return;
    commands.execute(id, args).catch((error: unknown) => console.error(`Command ${id} failed`, error));
  }, 0);
}
