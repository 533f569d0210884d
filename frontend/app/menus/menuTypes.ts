// A menu is data: items naming the command they run, with the state the renderers draw.
export interface MenuItem {
  id?: string;
  label?: string;
  // "label" is a heading that cannot be chosen (dropdown menus only).
  type?: 'separator' | 'checkbox' | 'label';
  command?: string;
  'command-args'?: Record<string, unknown>;
  enabled?: boolean;
  checked?: boolean;
  // The command's shortcut, shown at the item's end.
  subtext?: string;
  // Lines a plain item's label up with checkbox items.
  inset?: boolean;
  // Opens something outside the application.
  external?: boolean;
  submenu?: MenuItem[];
}

export type MenuName = 'main' | 'view' | 'sort' | 'context' | 'help';
export type MenuTables = Readonly<Record<MenuName, readonly MenuItem[]>>;
