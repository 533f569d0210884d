// @vitest-environment happy-dom
import '../../ui/test/setup';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CommandManager } from '../commands/commandManager';
import { useAppStateStore, useSettingsStore } from '../stores';
import { DEFAULT_EXPORT_IMAGE_OPTIONS } from '../stores/settingsStore';
import { useKeyHintStore } from '../stores/keyHintStore';
import { AppDialogs } from './AppDialogs';
import type { DialogActions } from './dialogActions';
import { registerDialogCommands } from './dialogCommands';
import {
  useAboutDialogStore,
  useExportImageDialogStore,
  useKeyboardShortcutsDialogStore,
} from './dialogStores';
import { CONFIRMATION_MS, COPY_COMMAND, EXPORT_COMMAND } from './ExportImageDialog';
import { productInfo } from './productInfo';

const notifyError = vi.hoisted(() => vi.fn());
vi.mock('../../ui/kit/notify', () => ({ notify: { error: notifyError } }));

function fakeActions(overrides: Partial<DialogActions> = {}): DialogActions {
  return {
    chooseFolder: vi.fn(async () => null),
    switchWorkspace: vi.fn(async () => true),
    openExternalLink: vi.fn(async () => null),
    execute: vi.fn(async () => undefined),
    formatKey: (descriptor) => ({ mod: 'Ctrl', shift: 'Shift', alt: 'Alt' })[descriptor] ?? '',
    selectedShapeIds: () => [],
    ...overrides,
  };
}

function closeAll() {
  act(() => {
    useAppStateStore.getState().setShowSettings(false);
    for (const store of [useAboutDialogStore, useKeyboardShortcutsDialogStore, useExportImageDialogStore])
      store.getState().show(false);
  });
}

beforeEach(() => {
  notifyError.mockClear();
  useSettingsStore.setState({
    workspaceDir: null,
    darkMode: false,
    exportImageOptions: { ...DEFAULT_EXPORT_IMAGE_OPTIONS },
  });
});
afterEach(() => {
  closeAll();
  vi.useRealTimers();
});

describe('dialog commands', () => {
  it.each([
    { command: 'help:about', isOpen: () => useAboutDialogStore.getState().open },
    { command: 'help:keyboard-shortcuts', isOpen: () => useKeyboardShortcutsDialogStore.getState().open },
    { command: 'view:show-export-image-dialog', isOpen: () => useExportImageDialogStore.getState().open },
    { command: 'view:show-settings', isOpen: () => useAppStateStore.getState().showSettings },
  ])('$command opens its dialog', async ({ command, isOpen }) => {
    const commands = new CommandManager();
    registerDialogCommands(commands);
    expect(isOpen()).toBe(false);
    await commands.execute(command);
    expect(isOpen()).toBe(true);
  });

  it('view:show-export-image-dialog with show false closes the dialog', async () => {
    const commands = new CommandManager();
    registerDialogCommands(commands);
    await commands.execute('view:show-export-image-dialog');
    await commands.execute('view:show-export-image-dialog', { show: false });
    expect(useExportImageDialogStore.getState().open).toBe(false);
  });

  it('the product version is the package version', () => {
    const pkg = JSON.parse(readFileSync(join(process.cwd(), 'package.json'), 'utf8')) as { version: string };
    expect(productInfo.version).toBe(pkg.version);
  });
});

describe('settings dialog', () => {
  const open = (actions: DialogActions) => {
    render(<AppDialogs actions={actions} />);
    act(() => useAppStateStore.getState().setShowSettings(true));
    return screen.getByRole('dialog', { name: 'Settings' });
  };

  it.each([
    { dir: null, shown: 'No workspace selected' },
    { dir: '/home/ann/Sketches', shown: '/home/ann/Sketches' },
  ])('the workspace row reads "$shown"', ({ dir, shown }) => {
    useSettingsStore.setState({ workspaceDir: dir });
    const dialog = open(fakeActions());
    expect(within(dialog).getByText(shown)).toBeTruthy();
  });

  it('a cancelled chooser changes nothing', async () => {
    const actions = fakeActions();
    const dialog = open(actions);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Select Folder' }));
    await waitFor(() => expect(actions.chooseFolder).toHaveBeenCalledWith('Select Workspace Folder'));
    expect(actions.switchWorkspace).not.toHaveBeenCalled();
  });

  it('a chosen folder switches the workspace; a failure is shown', async () => {
    const actions = fakeActions({
      chooseFolder: vi.fn(async () => '/data/work'),
      switchWorkspace: vi.fn(async () => Promise.reject(new Error('read-only file system'))),
    });
    const dialog = open(actions);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Select Folder' }));
    await waitFor(() => expect(notifyError).toHaveBeenCalled());
    expect(actions.switchWorkspace).toHaveBeenCalledWith('/data/work');
    expect(notifyError.mock.calls[0]).toEqual([
      'Failed to change the workspace folder',
      { description: 'read-only file system' },
    ]);
  });
});

describe('about dialog', () => {
  it('shows the name and version; the link opens in the system browser', () => {
    const actions = fakeActions();
    render(<AppDialogs actions={actions} />);
    act(() => useAboutDialogStore.getState().show());
    const dialog = screen.getByRole('dialog', { name: 'About' });
    expect(within(dialog).getByText('Velmo')).toBeTruthy();
    expect(within(dialog).getByText('Version 0.1.1')).toBeTruthy();
    const link = within(dialog).getByRole('link');
    const click = new MouseEvent('click', { bubbles: true, cancelable: true });
    link.dispatchEvent(click);
    expect(click.defaultPrevented).toBe(true);
    expect(actions.openExternalLink).toHaveBeenCalledWith(link.textContent);
  });
});

describe('keyboard shortcuts dialog', () => {
  beforeEach(() => {
    useKeyHintStore.getState().setFormattedKeys(
      new Map([
        ['view:zoom-in', 'Ctrl+='],
        ['view:zoom-out', 'Ctrl+-'],
        ['tool:rectangle', 'R'],
      ]),
    );
  });

  const rowCaps = (title: string) => {
    const row = screen.getByText(title).closest('[data-slot="shortcut-row"]') as HTMLElement;
    return [...row.querySelectorAll('[data-slot="key-cap"]')].map(
      (cap) => cap.querySelector('svg')?.getAttribute('aria-label') ?? cap.textContent,
    );
  };

  it.each([
    { title: 'Select', caps: ['ESC'] },
    { title: 'Zoom in/out', caps: ['Ctrl+=', 'Ctrl+-', 'Ctrl', 'Mouse'] },
    { title: 'Rectangle', caps: ['R'] },
    // A command without a key shows no empty cap.
    { title: 'Duplicate', caps: ['Alt', 'Mouse'] },
    { title: 'Export image', caps: [] },
    { title: 'Move selection', caps: ['Shift', 'Arrow keys'] },
    { title: 'Scroll (mouse)', caps: ['Space', 'Mouse'] },
  ])('"$title" shows $caps', ({ title, caps }) => {
    render(<AppDialogs actions={fakeActions()} />);
    act(() => useKeyboardShortcutsDialogStore.getState().show());
    expect(rowCaps(title)).toEqual(caps);
  });
});

describe('export image dialog', () => {
  const open = (actions: DialogActions) => {
    render(<AppDialogs actions={actions} />);
    act(() => useExportImageDialogStore.getState().show());
    return screen.getByRole('dialog', { name: 'Export Image' });
  };
  const tab = (dialog: HTMLElement, name: string) => within(dialog).getByRole('tab', { name });

  it('SVG disables copying; PNG enables it again', () => {
    const dialog = open(fakeActions());
    const copy = within(dialog).getByRole('button', { name: 'Copy to clipboard' });
    expect(copy.hasAttribute('disabled')).toBe(false);
    fireEvent.click(tab(dialog, 'SVG'));
    expect(useSettingsStore.getState().exportImageOptions.format).toBe('image/svg+xml');
    expect(copy.hasAttribute('disabled')).toBe(true);
    fireEvent.click(tab(dialog, 'PNG'));
    expect(copy.hasAttribute('disabled')).toBe(false);
  });

  it('the scale tabs store whole numbers and the switch the background', () => {
    const dialog = open(fakeActions());
    fireEvent.click(tab(dialog, '2x'));
    fireEvent.click(within(dialog).getByRole('switch'));
    expect(useSettingsStore.getState().exportImageOptions).toMatchObject({ scale: 2, fillBackground: false });
  });

  it('the margin slider offers 0 to 32 in steps of 4', () => {
    const dialog = open(fakeActions());
    const slider = within(dialog).getByRole('slider', { name: 'Margin' }) as HTMLInputElement;
    expect([slider.min, slider.max, slider.step, slider.value]).toEqual(['0', '32', '4', '4']);
    act(() => slider.focus());
    fireEvent.keyDown(slider, { key: 'End' });
    expect(useSettingsStore.getState().exportImageOptions.margin).toBe(32);
  });

  it('export sends the selection, the options and the dark-mode setting; confirms for 3 s', async () => {
    const actions = fakeActions({ selectedShapeIds: () => ['a', 'b'] });
    useSettingsStore.setState({ darkMode: true });
    const dialog = open(actions);
    const exportButton = within(dialog).getByRole('button', { name: 'Export' });
    fireEvent.click(exportButton);
    await within(dialog).findByText('Exported to the downloads folder!');
    expect(actions.execute).toHaveBeenCalledWith(EXPORT_COMMAND, {
      shapeIdArray: ['a', 'b'],
      format: 'image/png',
      scale: 1,
      dark: true,
      fillBackground: true,
      margin: 4,
    });
    // While confirmed, another press does nothing.
    fireEvent.click(exportButton);
    await act(async () => {});
    expect(actions.execute).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(within(dialog).queryByText('Exported to the downloads folder!')).toBeNull(), {
      timeout: CONFIRMATION_MS + 1000,
    });
    fireEvent.click(exportButton);
    await waitFor(() => expect(actions.execute).toHaveBeenCalledTimes(2));
  });

  it('presses during a running export start another one', async () => {
    let finish: () => void = () => {};
    const actions = fakeActions({
      execute: vi.fn(() => new Promise<undefined>((resolve) => (finish = () => resolve(undefined)))),
    });
    const dialog = open(actions);
    const exportButton = within(dialog).getByRole('button', { name: 'Export' });
    fireEvent.click(exportButton);
    fireEvent.click(exportButton);
    expect(actions.execute).toHaveBeenCalledTimes(2);
    await act(async () => finish());
  });

  it.each([
    {
      button: 'Export',
      command: EXPORT_COMMAND,
      toast: 'Failed to export the image',
      confirmation: 'Exported to the downloads folder!',
    },
    {
      button: 'Copy to clipboard',
      command: COPY_COMMAND,
      toast: 'Failed to copy the image',
      confirmation: 'Copied to clipboard!',
    },
  ])(
    'a failing $command shows "$toast" and no confirmation',
    async ({ button, command, toast, confirmation }) => {
      const actions = fakeActions({ execute: vi.fn(async () => Promise.reject(new Error('disk full'))) });
      const dialog = open(actions);
      fireEvent.click(within(dialog).getByRole('button', { name: button }));
      await waitFor(() => expect(notifyError).toHaveBeenCalledWith(toast, { description: 'disk full' }));
      expect(actions.execute).toHaveBeenCalledWith(command, expect.objectContaining({ format: 'image/png' }));
      expect(within(dialog).queryByText(confirmation)).toBeNull();
    },
  );

  it('copy confirms only once the copy has finished', async () => {
    let finish: () => void = () => {};
    const actions = fakeActions({
      execute: vi.fn(() => new Promise<undefined>((resolve) => (finish = () => resolve(undefined)))),
    });
    const dialog = open(actions);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Copy to clipboard' }));
    await act(async () => {});
    expect(within(dialog).queryByText('Copied to clipboard!')).toBeNull();
    await act(async () => finish());
    expect(within(dialog).getByText('Copied to clipboard!')).toBeTruthy();
  });
});
