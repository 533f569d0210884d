import { describe, expect, it, vi } from 'vitest';
import { defaultKeymap } from '../keys/defaultKeymap';
import { KeymapManager } from '../keys/keymapManager';
import { defaultMenus } from './defaultMenus';
import { computeMenuStates, type EditorMenuFacts, type SelectionFacts } from './menuStates';
import { createMenuStore, mapMenuItems } from './menuStore';
import type { MenuItem } from './menuTypes';

function formattedKeys(platform: string) {
  const keymaps = new KeymapManager({
    platform,
    commandManager: { execute: async () => undefined },
    document: {} as Document,
  });
  keymaps.add(defaultKeymap);
  return keymaps.getAllFormattedKeyByCommand();
}

function filledStore(platform = 'darwin') {
  const store = createMenuStore();
  store.getState().setMenus(defaultMenus, formattedKeys(platform));
  return store;
}

const find = (items: readonly MenuItem[] | undefined, id: string) => items?.find((item) => item.id === id);

describe('menu tables', () => {
  it('name every item by id once per table and hold no help entries without a command', () => {
    for (const [name, items] of Object.entries(defaultMenus)) {
      const ids = items.filter((i) => i.type !== 'separator').map((i) => i.id);
      expect(new Set(ids).size, name).toBe(ids.length);
      for (const item of items)
        if (item.type !== 'separator') expect(item.command, item.id).toMatch(/^[a-z]+:[a-z-]+$/);
    }
    expect(defaultMenus.help.map((i) => i.id)).not.toContain('help.homepage');
  });
});

describe('MenuStore.setMenus', () => {
  it.each([
    ['darwin', 'context', 'edit.delete', '⌫'],
    ['darwin', 'context', 'view.snap-to-objects', "⌘⇧'"],
    ['darwin', 'main', 'file.quit', '⌘Q'],
    ['darwin', 'main', 'help.keyboard-shortcuts', '⇧/'],
    ['linux', 'context', 'edit.copy', 'Ctrl+C'],
    ['linux', 'context', 'shape.ungroup', 'Ctrl+Shift+G'],
    ['linux', 'view', 'view.zoom-in', 'Ctrl++'],
    ['darwin', 'main', 'help.about', undefined],
  ] as const)('on %s the %s item %s shows %s', (platform, table, id, subtext) => {
    const item = find(filledStore(platform).getState().menus[table], id);
    expect(item?.subtext).toBe(subtext);
    expect(item).toMatchObject({ enabled: true, checked: false });
  });

  it('fills separators like any item and leaves the source tables alone', () => {
    const menus = filledStore().getState().menus;
    expect(menus.main?.[3]).toEqual({ type: 'separator', enabled: true, checked: false });
    expect(defaultMenus.main[3]).toEqual({ type: 'separator' });
  });

  it('stores the tables unchanged without a key map', () => {
    const store = createMenuStore();
    store.getState().setMenus(defaultMenus);
    expect(store.getState().menus.sort).toBe(defaultMenus.sort);
  });
});

describe('MenuStore.updateStates', () => {
  it('updates an id in every table that holds it, at any depth, with new records', () => {
    const store = createMenuStore();
    store.getState().setMenus({
      ...defaultMenus,
      main: [{ id: 'outer', label: 'More', submenu: [{ id: 'help.about', command: 'help:about' }] }],
    });
    const before = store.getState().menus;
    store.getState().updateStates('help.about', { enabled: false });
    const after = store.getState().menus;
    expect(after.main?.[0]?.submenu?.[0]?.enabled).toBe(false);
    expect(find(after.help, 'help.about')?.enabled).toBe(false);
    expect(before.main?.[0]?.submenu?.[0]?.enabled).toBeUndefined();
    expect(after.help).not.toBe(before.help);
  });

  it('a refresh to the states shown already writes nothing; a change copies only its way to the item', () => {
    const store = createMenuStore();
    store.getState().setMenus({
      ...defaultMenus,
      main: [
        {
          id: 'outer',
          label: 'More',
          submenu: [{ id: 'help.about', command: 'help:about' }, { id: 'other' }],
        },
        { id: 'edit.undo', enabled: true },
      ],
    });
    const before = store.getState().menus;
    const heard = vi.fn();
    store.subscribe(heard);
    store.getState().applyStates([
      ['edit.undo', { enabled: true }],
      ['help.about', { checked: undefined }],
    ]);
    expect(heard).not.toHaveBeenCalled();
    expect(store.getState().menus).toBe(before);

    store.getState().applyStates([
      ['edit.undo', { enabled: true }],
      ['help.about', { enabled: false }],
    ]);
    expect(heard).toHaveBeenCalledTimes(1);
    const after = store.getState().menus;
    expect(after.main?.[0]?.submenu?.[0]?.enabled).toBe(false);
    expect(after.main?.[0]?.submenu?.[1]).toBe(before.main?.[0]?.submenu?.[1]);
    expect(after.main?.[1]).toBe(before.main?.[1]);
    expect(after.view).toBe(before.view);
    expect(after.help).not.toBe(before.help);
  });

  it('ignores ids no table holds', () => {
    const store = filledStore();
    const before = JSON.stringify(store.getState().menus);
    for (const id of ['view.dark-mode', 'page.delete', 'edit.undo', 'shape.hide'])
      store.getState().updateStates(id, { enabled: false });
    expect(JSON.stringify(store.getState().menus)).toBe(before);
  });

  it('mapMenuItems copies each item', () => {
    const items: MenuItem[] = [{ id: 'a', submenu: [{ id: 'b' }] }];
    const copy = mapMenuItems(items, (item) => (item.checked = true));
    expect(copy).toEqual([{ id: 'a', checked: true, submenu: [{ id: 'b', checked: true }] }]);
    expect(items[0]?.checked).toBeUndefined();
  });
});

const nothingSelected: SelectionFacts = {
  count: 0,
  anyGroup: false,
  allLocked: false,
  allHidden: false,
  allContainable: false,
};
const selected = (facts: Partial<SelectionFacts>): SelectionFacts => ({ ...nothingSelected, ...facts });

function states(editor: Partial<EditorMenuFacts>, sortBy = { field: 'mtime', direction: 'desc' }) {
  const list = computeMenuStates({
    snapToGrid: false,
    snapToObjects: true,
    darkMode: false,
    sortBy,
    editor: {
      pageCount: 1,
      pageIndex: 0,
      canUndo: false,
      canRedo: true,
      selection: nothingSelected,
      ...editor,
    },
  });
  return new Map(list);
}

describe('computeMenuStates', () => {
  it('names 22 items in order, settings and history first', () => {
    const list = computeMenuStates({
      snapToGrid: true,
      snapToObjects: false,
      darkMode: true,
      sortBy: { field: 'name', direction: 'asc' },
      editor: { pageCount: 1, pageIndex: 0, canUndo: true, canRedo: false, selection: nothingSelected },
    });
    expect(list).toHaveLength(22);
    expect(list.slice(0, 4)).toEqual([
      ['view.snap-to-grid', { checked: true }],
      ['view.snap-to-objects', { checked: false }],
      ['view.dark-mode', { checked: true }],
      ['view.sort-alphabetical-az', { checked: true }],
    ]);
  });

  it.each([
    [
      'one page',
      { pageCount: 1, pageIndex: 0 },
      { 'page.delete': false, 'page.previous': false, 'page.next': false },
    ],
    [
      'first of three',
      { pageCount: 3, pageIndex: 0 },
      { 'page.delete': true, 'page.previous': false, 'page.next': true },
    ],
    [
      'last of three',
      { pageCount: 3, pageIndex: 2 },
      { 'page.delete': true, 'page.previous': true, 'page.next': false },
    ],
    [
      'no current page',
      { pageCount: 2, pageIndex: -1 },
      { 'page.delete': true, 'page.previous': false, 'page.next': false },
    ],
  ])('pages: %s', (_name, facts, expected) => {
    const s = states(facts);
    for (const [id, enabled] of Object.entries(expected)) expect(s.get(id)?.enabled, id).toBe(enabled);
  });

  it.each([
    [
      'nothing selected',
      nothingSelected,
      {
        copy: false,
        paste: true,
        group: false,
        ungroup: false,
        lock: [false, false],
        hide: [false, false],
        container: [false, false],
      },
    ],
    [
      'one locked hidden container',
      selected({ count: 1, allLocked: true, allHidden: true, allContainable: true }),
      {
        copy: true,
        paste: true,
        group: false,
        ungroup: false,
        lock: [true, true],
        hide: [true, true],
        container: [true, true],
      },
    ],
    [
      'a group and a locked shape',
      selected({ count: 2, anyGroup: true }),
      {
        copy: true,
        paste: true,
        group: true,
        ungroup: true,
        lock: [true, false],
        hide: [true, false],
        container: [true, false],
      },
    ],
  ])('selection: %s', (_name, selection, e) => {
    const s = states({ selection });
    expect(s.get('edit.copy')?.enabled).toBe(e.copy);
    expect(s.get('edit.delete')?.enabled).toBe(e.copy);
    expect(s.get('edit.paste')?.enabled).toBe(e.paste);
    expect(s.get('shape.group')?.enabled).toBe(e.group);
    expect(s.get('shape.ungroup')?.enabled).toBe(e.ungroup);
    expect([s.get('shape.lock')?.enabled, s.get('shape.lock')?.checked]).toEqual(e.lock);
    expect([s.get('shape.hide')?.enabled, s.get('shape.hide')?.checked]).toEqual(e.hide);
    expect([s.get('shape.container')?.enabled, s.get('shape.container')?.checked]).toEqual(e.container);
  });

  it('checks only the sort item of the current order', () => {
    const s = states({}, { field: 'name', direction: 'asc' });
    const sort = [
      'view.sort-alphabetical-az',
      'view.sort-alphabetical-za',
      'view.sort-oldest-first',
      'view.sort-newest-first',
    ];
    expect(sort.map((id) => s.get(id)?.checked)).toEqual([true, false, false, false]);
  });
});
