// The menus the renderers draw. Tables are never changed in place: every update hands readers a
// new record.
import { create } from 'zustand';
import type { MenuItem, MenuName, MenuTables } from './menuTypes';

export type MenuItemState = Pick<MenuItem, 'enabled' | 'checked'>;

export interface MenuState {
  menus: Partial<Record<MenuName, readonly MenuItem[]>>;
  setMenus(tables: MenuTables, formattedKeys?: ReadonlyMap<string, string>): void;
  updateStates(id: string, partial: MenuItemState): void;
  // Applies several item states as one store write (one re-render of every menu).
  applyStates(states: Iterable<readonly [string, MenuItemState]>): void;
}

// Copies a list of items (each a shallow copy, submenus the same way) and applies `change` to each.
export function mapMenuItems(items: readonly MenuItem[], change: (item: MenuItem) => void): MenuItem[] {
  return items.map((item) => {
    const copy: MenuItem = { ...item };
    change(copy);
    if (Array.isArray(item.submenu)) copy.submenu = mapMenuItems(item.submenu, change);
    return copy;
  });
}

function mapTables(
  menus: MenuState['menus'],
  change: (item: MenuItem) => void,
): Partial<Record<MenuName, MenuItem[]>> {
  const out: Partial<Record<MenuName, MenuItem[]>> = {};
  for (const [name, items] of Object.entries(menus) as [MenuName, readonly MenuItem[]][]) {
    out[name] = mapMenuItems(items, change);
  }
  return out;
}

export function createMenuStore() {
  return create<MenuState>()((set, get) => ({
    menus: {},
    setMenus: (tables, formattedKeys) => {
      if (!formattedKeys) {
        set({ menus: { ...tables } });
        return;
      }
      set({
        menus: mapTables(tables, (item) => {
          item.enabled = true;
          item.checked = false;
          const key = item.command === undefined ? undefined : formattedKeys.get(item.command);
          if (key !== undefined) item.subtext = key;
        }),
      });
    },
    updateStates: (id, partial) => get().applyStates([[id, partial]]),
    applyStates: (states) => {
      const byId = new Map<string, MenuItemState>();
      for (const [id, partial] of states) byId.set(id, { ...byId.get(id), ...partial });
      if (byId.size === 0) return;
      set({
        menus: mapTables(get().menus, (item) => {
          const partial = item.id === undefined ? undefined : byId.get(item.id);
          if (partial) Object.assign(item, partial);
        }),
      });
    },
  }));
}

export const useMenuStore = createMenuStore();
