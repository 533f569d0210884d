// The menus the renderers draw. Tables are never changed in place: an update hands readers new
// records for what it changed, and the same ones for the rest.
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

// The items with their new states; an item, or a list, nothing changed in is the same object.
function withStates(
  items: readonly MenuItem[],
  byId: ReadonlyMap<string, MenuItemState>,
): readonly MenuItem[] {
  let out: MenuItem[] | null = null;
  items.forEach((item, index) => {
    let next = item;
    const partial = item.id === undefined ? undefined : byId.get(item.id);
    if (
      partial &&
      (Object.keys(partial) as (keyof MenuItemState)[]).some((key) => item[key] !== partial[key])
    )
      next = { ...item, ...partial };
    if (Array.isArray(item.submenu)) {
      const submenu = withStates(item.submenu, byId);
      if (submenu !== item.submenu) next = { ...next, submenu: submenu as MenuItem[] };
    }
    if (next !== item) (out ??= [...items])[index] = next;
  });
  return out ?? items;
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
    // The menus are refreshed after every command and edit, mostly to the states they show
    // already: such a refresh writes nothing, so no menu is drawn again.
    applyStates: (states) => {
      const byId = new Map<string, MenuItemState>();
      for (const [id, partial] of states) byId.set(id, { ...byId.get(id), ...partial });
      if (byId.size === 0) return;
      const menus = get().menus;
      let changed = false;
      const next: MenuState['menus'] = {};
      for (const [name, items] of Object.entries(menus) as [MenuName, readonly MenuItem[]][]) {
        next[name] = withStates(items, byId);
        changed ||= next[name] !== items;
      }
      if (changed) set({ menus: next });
    },
  }));
}

export const useMenuStore = createMenuStore();
