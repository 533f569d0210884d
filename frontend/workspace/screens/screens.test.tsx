// @vitest-environment happy-dom
import '../../ui/test/setup';
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useSyncExternalStore } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { SidebarProvider } from '../../ui/sidebar';
import { AppSidebar } from './AppSidebar';
import { beginDrag, endDrag, PATHS_TYPE, TOKEN_TYPE } from './dragSession';
import { FolderView } from './FolderView';
import { W, workspaceHarness } from './testing/screensHarness';
import { WorkspaceScreensProvider } from './workspaceContext';

type Harness = ReturnType<typeof workspaceHarness>;

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

function Screens({ h }: { h: Harness }) {
  return (
    <WorkspaceScreensProvider value={h.deps}>
      <SidebarProvider>
        <AppSidebar />
        <Current h={h} />
      </SidebarProvider>
    </WorkspaceScreensProvider>
  );
}

function Current({ h }: { h: Harness }) {
  const folder = useSyncExternalStore(h.explorer.subscribe, () => h.explorer.getState().currentFolder);
  return <FolderView folder={folder} />;
}

async function show(h: Harness, path: string, tag?: 'drafts' | 'trash') {
  const entry = h.files.createFileEntry({ isDirectory: true, fullPath: path, ...(tag ? { tag } : {}) });
  await act(() => h.explorer.getState().setCurrentFolder(entry));
}

const card = (path: string) => document.querySelector<HTMLElement>(`.file-card[data-id="${path}"]`)!;
const cards = () => Array.from(document.querySelectorAll('.file-card')).map((c) => c.getAttribute('data-id'));

async function openMenuOn(target: HTMLElement, shift = false) {
  fireEvent.contextMenu(target, { shiftKey: shift, button: 2 });
  return screen.findByRole('menu');
}

// Rendering with menus and dialogs is slow on a busy machine; these are not timing checks.
const SLOW = { timeout: 30_000 };

describe('the file browser', SLOW, () => {
  it('acts only on what the view shows: a document selected in Drafts survives Delete Permanently in the Trash', async () => {
    const h = workspaceHarness((host) => host.file(`${W}/Drafts/Keep.velmo`).file(`${W}/.trash/Old.velmo`));
    render(<Screens h={h} />);
    await show(h, `${W}/Drafts`, 'drafts');
    fireEvent.pointerDown(card(`${W}/Drafts/Keep.velmo`), { button: 0 });
    await show(h, `${W}/.trash`, 'trash');
    fireEvent.pointerDown(card(`${W}/.trash/Old.velmo`), { button: 0, shiftKey: true });
    const menu = await openMenuOn(card(`${W}/.trash/Old.velmo`));
    fireEvent.click(within(menu).getByText('Delete Permanently'));
    await waitFor(() => expect(h.successes).toEqual(['1 file(s) deleted permanently']));
    expect(h.confirm).toHaveBeenCalledWith('Delete all selected files permanently?', 'Delete Permanently');
    expect(await h.files.existsFile(`${W}/Drafts/Keep.velmo`)).toBe(true);
    expect(await h.files.existsFile(`${W}/.trash/Old.velmo`)).toBe(false);
  });

  it('declining the confirmation deletes nothing', async () => {
    const h = workspaceHarness((host) => host.file(`${W}/.trash/Old.velmo`));
    h.confirm.mockResolvedValueOnce(false);
    render(<Screens h={h} />);
    await show(h, `${W}/.trash`, 'trash');
    fireEvent.pointerDown(card(`${W}/.trash/Old.velmo`), { button: 0 });
    fireEvent.click(within(await openMenuOn(card(`${W}/.trash/Old.velmo`))).getByText('Delete Permanently'));
    await waitFor(() => expect(h.confirm).toHaveBeenCalled());
    expect(await h.files.existsFile(`${W}/.trash/Old.velmo`)).toBe(true);
    expect(h.executed.map((e) => e.id)).not.toContain('file:delete');
  });

  it('with three documents selected only Move to… and Move to Trash are enabled', async () => {
    const h = workspaceHarness((host) => ['a', 'b', 'c'].forEach((n) => host.file(`${W}/Docs/${n}.velmo`)));
    render(<Screens h={h} />);
    await show(h, `${W}/Docs`);
    fireEvent.pointerDown(card(`${W}/Docs/a.velmo`), { button: 0 });
    fireEvent.pointerDown(card(`${W}/Docs/b.velmo`), { button: 0, shiftKey: true });
    fireEvent.pointerDown(card(`${W}/Docs/c.velmo`), { button: 0, shiftKey: true });
    const menu = await openMenuOn(card(`${W}/Docs/b.velmo`));
    const state = (label: string) =>
      within(menu).getByText(label).closest('[role="menuitem"]')?.getAttribute('aria-disabled');
    expect(['Open', 'Rename', 'Duplicate', 'Move to…', 'Move to Trash'].map(state)).toEqual([
      'true',
      'true',
      'true',
      null,
      null,
    ]);
  });

  it('"Move to…" moves the selection into the chosen folder from the keyboard', async () => {
    const h = workspaceHarness((host) => host.file(`${W}/Drafts/Plan.velmo`).folder(`${W}/Projects/Inner`));
    render(<Screens h={h} />);
    await act(() => h.explorer.getState().fetchFolders(W));
    await show(h, `${W}/Drafts`, 'drafts');
    const plan = card(`${W}/Drafts/Plan.velmo`);
    plan.focus();
    fireEvent.keyDown(plan, { key: ' ' });
    fireEvent.click(within(await openMenuOn(plan)).getByText('Move to…'));
    const dialog = await screen.findByTestId('move-to-dialog');
    expect(within(dialog).queryByText('Drafts')).toBeNull();
    fireEvent.click(within(dialog).getByText('Projects'));
    await waitFor(async () => expect(await h.files.existsFile(`${W}/Projects/Plan.velmo`)).toBe(true));
    expect(cards()).toEqual([]);
  });

  it.each([
    ['the Menu key', { key: 'ContextMenu' }],
    ['Shift+F10', { key: 'F10', shiftKey: true }],
  ])('a menu opened with %s belongs to the focused card, wherever the web view aims it', async (_, key) => {
    const h = workspaceHarness((host) => host.file(`${W}/Docs/Plan.velmo`).file(`${W}/Docs/Memo.velmo`));
    render(<Screens h={h} />);
    await show(h, `${W}/Docs`);
    await waitFor(() => expect(cards()).toHaveLength(2));
    const plan = card(`${W}/Docs/Plan.velmo`);
    plan.focus();
    fireEvent.keyDown(plan, key);
    // Aimed at the card's corner, the event lands on the grid.
    const menu = await openMenuOn(plan.parentElement!);
    const enabled = (label: string) =>
      within(menu).getByText(label).closest('[role="menuitem"]')?.getAttribute('aria-disabled') !== 'true';
    expect(['Open', 'Move to…'].map(enabled)).toEqual([true, true]);
    fireEvent.click(within(menu).getByText('Move to…'));
    expect(
      within(await screen.findByTestId('move-to-dialog')).getByText('Choose the folder for 1 file.'),
    ).toBeTruthy();
  });

  it('a pointer press after the menu key makes the menu follow the pointer again', async () => {
    const h = workspaceHarness((host) => host.file(`${W}/Docs/Plan.velmo`));
    render(<Screens h={h} />);
    await show(h, `${W}/Docs`);
    await waitFor(() => expect(cards()).toHaveLength(1));
    const plan = card(`${W}/Docs/Plan.velmo`);
    fireEvent.keyDown(plan, { key: 'ContextMenu' });
    fireEvent.pointerDown(plan.parentElement!, { button: 2 });
    const menu = await openMenuOn(plan.parentElement!);
    expect(
      within(menu).getByText('Move to…').closest('[role="menuitem"]')?.getAttribute('aria-disabled'),
    ).toBe('true');
  });

  it('shows the first 50 documents of a long folder, and "No files" for an empty one', async () => {
    const h = workspaceHarness((host) => {
      for (let i = 0; i < 120; i++) host.file(`${W}/Many/D${i}.velmo`);
      host.folder(`${W}/Empty`);
    });
    render(<Screens h={h} />);
    await show(h, `${W}/Many`);
    await waitFor(() => expect(cards()).toHaveLength(50));
    expect(screen.queryByText('No files')).toBeNull();
    await show(h, `${W}/Empty`);
    expect(screen.getByText('No files')).toBeTruthy();
    expect(cards()).toEqual([]);
  });

  it.each([
    ['../x', 'The name cannot contain "/"'],
    ['', 'The name cannot be empty'],
    ['.hidden', 'The name cannot begin with "."'],
  ])('an inline rename to %j is refused before any command runs', async (typed, reason) => {
    const h = workspaceHarness((host) => host.file(`${W}/Docs/Plan.velmo`));
    render(<Screens h={h} />);
    await show(h, `${W}/Docs`);
    fireEvent.doubleClick(within(card(`${W}/Docs/Plan.velmo`)).getByText('Plan'));
    const field = within(card(`${W}/Docs/Plan.velmo`)).getByRole('textbox');
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.keyDown(field, { key: 'Enter' });
    await waitFor(() => expect(h.errors).toEqual([reason]));
    expect(h.executed.map((e) => e.id)).not.toContain('file:rename');
    expect(h.host.tree(`${W}/Docs`)).toEqual([`${W}/Docs/Plan.velmo`]);
  });

  it('a document that cannot be read shows the failure sign and no star', async () => {
    vi.stubGlobal('IntersectionObserver', undefined);
    try {
      const h = workspaceHarness((host) =>
        host.file(`${W}/Docs/Good.velmo`, '{}').file(`${W}/Docs/Bad.velmo`, 'not json'),
      );
      render(<Screens h={h} />);
      await show(h, `${W}/Docs`);
      await waitFor(() =>
        expect(
          card(`${W}/Docs/Bad.velmo`).querySelector('[data-thumbnail]')?.getAttribute('data-thumbnail'),
        ).toBe('failed'),
      );
      expect(
        card(`${W}/Docs/Good.velmo`).querySelector('[data-thumbnail]')?.getAttribute('data-thumbnail'),
      ).toBe('ready');
      expect(within(card(`${W}/Docs/Bad.velmo`)).queryByLabelText('Add to Favorites')).toBeNull();
      fireEvent.click(within(card(`${W}/Docs/Good.velmo`)).getByLabelText('Add to Favorites'));
      await waitFor(() => expect(h.favorites.getState().files).toEqual([`${W}/Docs/Good.velmo`]));
      expect(within(card(`${W}/Docs/Good.velmo`)).getByLabelText('Remove from Favorites')).toBeTruthy();
    } finally {
      vi.unstubAllGlobals();
    }
  });
});

describe('the folder tree', SLOW, () => {
  const treeHarness = () =>
    workspaceHarness((host) =>
      host.file(`${W}/Drafts/Plan.velmo`).folder(`${W}/Projects/Inner/Deep`).folder(`${W}/Zeta`),
    );
  const row = (path: string) =>
    document.querySelector<HTMLElement>(
      `.file-entry-tree-node[data-id="${path}"] > .file-entry-tree-node-item`,
    )!;

  async function mounted() {
    const h = treeHarness();
    render(<Screens h={h} />);
    await act(() => h.explorer.getState().fetchFolders(W));
    return h;
  }

  it('is a tree: folded nodes, arrow keys move, open and close, Enter opens the folder', async () => {
    const h = await mounted();
    expect(screen.getByRole('tree', { name: 'Folders' })).toBeTruthy();
    const drafts = row(`${W}/Drafts`);
    drafts.focus();
    fireEvent.keyDown(drafts, { key: 'ArrowDown' });
    expect(document.activeElement).toBe(row(`${W}/Projects`));
    fireEvent.keyDown(row(`${W}/Projects`), { key: 'ArrowRight' });
    expect(row(`${W}/Projects/Inner`)).toBeTruthy();
    fireEvent.keyDown(row(`${W}/Projects`), { key: 'ArrowRight' });
    expect(document.activeElement).toBe(row(`${W}/Projects/Inner`));
    fireEvent.keyDown(row(`${W}/Projects/Inner`), { key: 'ArrowLeft' });
    expect(document.activeElement).toBe(row(`${W}/Projects`));
    fireEvent.keyDown(row(`${W}/Projects`), { key: 'Enter' });
    await waitFor(() => expect(h.explorer.getState().currentFolder?.fullPath).toBe(`${W}/Projects`));
    expect(row(`${W}/Projects`).closest('[role="treeitem"]')?.getAttribute('aria-selected')).toBe('true');
  });

  it('Drafts cannot be renamed; another folder is renamed after confirmation, refused names ask nothing', async () => {
    const h = await mounted();
    fireEvent.doubleClick(within(row(`${W}/Drafts`)).getByText('Drafts'));
    expect(within(row(`${W}/Drafts`)).queryByRole('textbox')).toBeNull();

    const rename = async (typed: string) => {
      fireEvent.doubleClick(within(row(`${W}/Zeta`)).getByText('Zeta'));
      const field = within(row(`${W}/Zeta`)).getByRole('textbox');
      fireEvent.change(field, { target: { value: typed } });
      fireEvent.keyDown(field, { key: 'Enter' });
    };
    await rename('a/b');
    await waitFor(() => expect(h.errors).toEqual(['The name cannot contain "/"']));
    expect(h.confirm).not.toHaveBeenCalled();
    h.confirm.mockResolvedValueOnce(false);
    await rename('Alpha');
    await waitFor(() =>
      expect(h.confirm).toHaveBeenCalledWith('Rename folder "Zeta" to "Alpha"?', 'Rename Folder'),
    );
    expect(await h.files.existsFile(`${W}/Zeta`)).toBe(true);
    await rename('Alpha');
    await waitFor(async () => expect(await h.files.existsFile(`${W}/Alpha`)).toBe(true));
  });

  it('takes drops only from drags that started in this window', async () => {
    const h = await mounted();
    const data = (items: Record<string, string>) => ({
      dataTransfer: {
        getData: (type: string) => items[type] ?? '',
        setData: () => {},
        dropEffect: 'move',
        effectAllowed: 'move',
      },
    });
    fireEvent.drop(row(`${W}/Zeta`), data({ [PATHS_TYPE]: JSON.stringify([`${W}/Drafts/Plan.velmo`]) }));
    await act(() => Promise.resolve());
    expect(h.executed).toEqual([]);

    const items: Record<string, string> = {};
    beginDrag({ setData: (t, v) => void (items[t] = v), getData: (t) => items[t] ?? '', effectAllowed: '' }, [
      `${W}/Drafts/Plan.velmo`,
    ]);
    fireEvent.dragOver(row(`${W}/Zeta`), data(items));
    expect(row(`${W}/Zeta`).className).toContain('file-entry-tree-node-drop');
    fireEvent.drop(row(`${W}/Zeta`), data({ ...items, [PATHS_TYPE]: '["/home/u/.ssh/id"]' }));
    endDrag();
    await waitFor(async () => expect(await h.files.existsFile(`${W}/Zeta/Plan.velmo`)).toBe(true));
    expect(row(`${W}/Zeta`).className).not.toContain('file-entry-tree-node-drop');
    expect(items[TOKEN_TYPE]).toBeTruthy();
  });

  it('the Drafts context menu has its items disabled; Delete asks first', async () => {
    const h = await mounted();
    let menu = await openMenuOn(row(`${W}/Drafts`));
    expect(within(menu).getByText('Delete').closest('[role="menuitem"]')?.getAttribute('aria-disabled')).toBe(
      'true',
    );
    fireEvent.keyDown(menu, { key: 'Escape' });
    await waitFor(() => expect(screen.queryByRole('menu')).toBeNull());
    menu = await openMenuOn(row(`${W}/Zeta`));
    fireEvent.click(within(menu).getByText('Delete'));
    await waitFor(() =>
      expect(h.confirm).toHaveBeenCalledWith('Delete folder "Zeta" permanently?', 'Delete Folder'),
    );
    await waitFor(async () => expect(await h.files.existsFile(`${W}/Zeta`)).toBe(false));
  });
});
