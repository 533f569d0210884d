// The application's menu tables. The help table's homepage and documentation entries are left
// out: no command opens them, so choosing them could only fail.
import type { MenuItem, MenuTables } from './menuTypes';

const separator: MenuItem = { type: 'separator' };

const sortItem = (
  id: string,
  label: string,
  field: 'name' | 'mtime',
  direction: 'asc' | 'desc',
): MenuItem => ({
  id,
  label,
  type: 'checkbox',
  command: 'view:file-sort',
  'command-args': { sortBy: { field, direction } },
});

const contextItem = (id: string, label: string, command: string): MenuItem => ({
  id,
  label,
  command,
  inset: true,
});

export const defaultMenus: MenuTables = {
  main: [
    { id: 'help.about', label: 'About...', command: 'help:about' },
    { id: 'help.keyboard-shortcuts', label: 'Keyboard Shortcuts...', command: 'help:keyboard-shortcuts' },
    { id: 'view.open-dev-tools', label: 'Open Developer Tools', command: 'help:open-dev-tools' },
    separator,
    { id: 'file.quit', label: 'Quit', command: 'file:quit' },
  ],
  view: [
    { id: 'view.zoom-in', label: 'Zoom In', command: 'view:zoom-in' },
    { id: 'view.zoom-out', label: 'Zoom Out', command: 'view:zoom-out' },
    { id: 'view.actual-size', label: 'Zoom to 100%', command: 'view:actual-size' },
    { id: 'view.fit-to-screen', label: 'Fit to Screen', command: 'view:fit-to-screen' },
  ],
  sort: [
    sortItem('view.sort-alphabetical-az', 'Alphabetical: A-Z', 'name', 'asc'),
    sortItem('view.sort-alphabetical-za', 'Alphabetical: Z-A', 'name', 'desc'),
    sortItem('view.sort-oldest-first', 'Oldest First', 'mtime', 'asc'),
    sortItem('view.sort-newest-first', 'Newest First', 'mtime', 'desc'),
  ],
  context: [
    contextItem('edit.copy', 'Copy', 'edit:copy'),
    contextItem('edit.cut', 'Cut', 'edit:cut'),
    contextItem('edit.paste', 'Paste', 'edit:paste'),
    contextItem('edit.duplicate', 'Duplicate', 'edit:duplicate'),
    separator,
    contextItem('edit.delete', 'Delete', 'edit:delete'),
    contextItem('edit.select-all', 'Select all', 'edit:select-all'),
    separator,
    contextItem('shape.group', 'Group', 'shape:group'),
    contextItem('shape.ungroup', 'Ungroup', 'shape:ungroup'),
    separator,
    { id: 'shape.lock', label: 'Lock', type: 'checkbox', command: 'shape:toggle-lock' },
    { id: 'shape.container', label: 'Container', type: 'checkbox', command: 'shape:toggle-container' },
    separator,
    contextItem('alignment.bring-to-front', 'Bring to front', 'align:bring-to-front'),
    contextItem('alignment.send-to-back', 'Send to back', 'align:send-to-back'),
    separator,
    { id: 'view.snap-to-grid', label: 'Snap to Grid', type: 'checkbox', command: 'view:snap-to-grid' },
    {
      id: 'view.snap-to-objects',
      label: 'Snap to Objects',
      type: 'checkbox',
      command: 'view:snap-to-objects',
    },
  ],
  help: [
    { id: 'help.about', label: 'About...', command: 'help:about' },
    { id: 'help.keyboard-shortcuts', label: 'Keyboard shortcuts', command: 'help:keyboard-shortcuts' },
    separator,
    { id: 'view.open-dev-tools', label: 'Open developer tools', command: 'help:open-dev-tools' },
  ],
};
