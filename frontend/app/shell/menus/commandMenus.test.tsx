// @vitest-environment happy-dom
import '../../../ui/test/setup';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { MenuItem } from '../../menus';
import { defaultMenus } from '../../menus';
import { CommandContextMenu, CommandDropdownMenu } from './CommandMenus';

const items: MenuItem[] = [
  { type: 'label', label: 'Sort' },
  {
    id: 'view.sort-newest-first',
    label: 'Newest First',
    type: 'checkbox',
    command: 'view:file-sort',
    'command-args': { sortBy: { field: 'mtime', direction: 'desc' } },
    enabled: true,
    checked: true,
  },
  { id: 'edit.copy', label: 'Copy', command: 'edit:copy', enabled: false, subtext: 'Ctrl+C' },
  { type: 'separator' },
  { id: 'help.homepage', label: 'Homepage', command: 'help:homepage', external: true, enabled: true },
  { id: 'edit.paste', label: 'Paste', command: 'edit:paste', enabled: true, subtext: 'Ctrl+V', inset: true },
];

function openDropdown(onClick = vi.fn()) {
  render(
    <CommandDropdownMenu menu={items} open render={<button type="button" />} onClick={onClick}>
      Menu
    </CommandDropdownMenu>,
  );
  return onClick;
}

const itemNamed = (name: string) => screen.getByText(name).closest('[data-slot]') as HTMLElement;

describe('CommandDropdownMenu', () => {
  it.each([
    [
      'Newest First',
      { disabled: false, command: 'view:file-sort', args: '{"sortBy":{"field":"mtime","direction":"desc"}}' },
    ],
    ['Copy', { disabled: true, command: 'edit:copy', args: null }],
    ['Paste', { disabled: false, command: 'edit:paste', args: null }],
  ])('draws %s with its state and data attributes', (name, expected) => {
    openDropdown();
    const element = itemNamed(name);
    expect(element.hasAttribute('data-disabled')).toBe(expected.disabled);
    expect(element.getAttribute('data-command')).toBe(expected.command);
    expect(element.getAttribute('data-command-args')).toBe(expected.args);
  });

  it('hands the clicked item its id, command and parsed arguments', async () => {
    const onClick = openDropdown();
    await act(async () => fireEvent.click(itemNamed('Newest First')));
    expect(onClick).toHaveBeenCalledWith('view.sort-newest-first', 'view:file-sort', {
      sortBy: { field: 'mtime', direction: 'desc' },
    });
  });

  it('runs nothing for a disabled item or a heading', async () => {
    const onClick = openDropdown();
    await act(async () => fireEvent.click(itemNamed('Copy')));
    await act(async () => fireEvent.click(screen.getByText('Sort')));
    expect(onClick).not.toHaveBeenCalled();
    expect(itemNamed('Sort').getAttribute('data-slot')).toBe('dropdown-menu-label');
  });

  it('marks the outward link only where there is no shortcut, and shows shortcuts', () => {
    openDropdown();
    expect(itemNamed('Homepage').querySelector('[data-external]')).not.toBeNull();
    expect(itemNamed('Paste').textContent).toBe('PasteCtrl+V');
    expect(itemNamed('Paste').hasAttribute('data-inset')).toBe(true);
  });

  it('runs the command through the command manager on the next turn when no onClick is given', async () => {
    vi.useFakeTimers();
    try {
      const execute = vi.fn(async () => undefined);
      window.app = { commands: { execute } } as unknown as typeof window.app;
      render(
        <CommandDropdownMenu
          menu={defaultMenus.view.map((i) => ({ ...i, enabled: true }))}
          open
          render={<button type="button" />}
        />,
      );
      fireEvent.click(itemNamed('Zoom In'));
      expect(execute).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(0);
      expect(execute).toHaveBeenCalledWith('view:zoom-in', {});
    } finally {
      vi.useRealTimers();
      window.app = undefined;
    }
  });
});

describe('CommandContextMenu', () => {
  function setup() {
    render(
      <>
        <input aria-label="name" />
        <CommandContextMenu menu={items}>
          <div data-testid="canvas">canvas</div>
        </CommandContextMenu>
      </>,
    );
    return {
      rightClick: async () => {
        await act(async () => fireEvent.contextMenu(screen.getByTestId('canvas')));
        await act(async () => new Promise((resolve) => setTimeout(resolve, 10)));
      },
      isOpen: () => document.querySelector('[data-slot="context-menu-content"]') !== null,
    };
  }

  it('opens on a right-click and shows no outward mark or heading style', async () => {
    const menu = setup();
    await menu.rightClick();
    expect(menu.isOpen()).toBe(true);
    expect(itemNamed('Homepage').querySelector('[data-external]')).toBeNull();
    expect(itemNamed('Sort').getAttribute('data-slot')).toBe('context-menu-item');
  });

  it('stays shut while a text field has the focus and opens again once it loses it', async () => {
    const menu = setup();
    const field = screen.getByLabelText('name');
    await act(async () => field.focus());
    await menu.rightClick();
    expect(menu.isOpen()).toBe(false);
    await act(async () => field.blur());
    await act(async () => new Promise((resolve) => setTimeout(resolve, 10)));
    await menu.rightClick();
    expect(menu.isOpen()).toBe(true);
  });
});
