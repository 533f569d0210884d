// The commands the window itself needs (title-bar buttons, theme, sidebar, snapping, quitting);
// they act on settings and the host only, not on the document.
import type { ApplicationController } from './applicationController';

export const QUIT_DELAY_MS = 100;

export function registerShellCommands(app: ApplicationController): void {
  const { commands } = app;
  const settings = () => app.settingsStore.getState();
  commands.register('view:dark-mode', 'Toggle dark mode', {}, async () => {
    const dark = settings().darkMode;
    await app.host.setTheme(dark ? 'light' : 'dark');
    settings().setDarkMode(!dark);
  });
  commands.register('view:snap-to-grid', 'Snap to grid', {}, async () => settings().toggleSnapToGrid());
  commands.register('view:snap-to-objects', 'Snap to objects', {}, async () =>
    settings().toggleSnapToObjects(),
  );
  commands.register('view:toggle-sidebar', 'Toggle sidebar', {}, async () => {
    settings().setShowSidebar(!settings().showSidebar);
    app.editor?.fit();
  });
  commands.register('file:quit', 'Quit the application', {}, async () => {
    // Declined after a failed save: the program stays with the unsaved changes.
    if (!(await app.ensureSave())) return;
    setTimeout(() => void app.quit(), QUIT_DELAY_MS);
  });
  commands.register('help:open-dev-tools', 'Open dev tools', {}, async () => {
    await app.host.openDevtools();
  });
}
