// @vitest-environment happy-dom
import '../test/setup';
import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Sidebar, SidebarInset } from './Sidebar';
import { useSidebar, type SidebarContextValue } from './SidebarContext';
import { SidebarMenu, SidebarMenuButton, SidebarMenuItem } from './SidebarParts';
import { SidebarProvider, type SidebarProviderProps } from './SidebarProvider';

function setWidth(width: number) {
  act(() => {
    (
      window as unknown as { happyDOM: { setViewport(v: { width: number; height: number }): void } }
    ).happyDOM.setViewport({
      width,
      height: 800,
    });
  });
}

afterEach(() => setWidth(1024));

// Renders a provider with a sidebar holding one button, and hands out the live context.
function renderSidebar(props: SidebarProviderProps = {}) {
  const seen: { current: SidebarContextValue | null } = { current: null };
  function Probe() {
    seen.current = useSidebar();
    return null;
  }
  const utils = render(
    <SidebarProvider {...props}>
      <Sidebar>
        <SidebarMenu>
          <SidebarMenuItem>
            <SidebarMenuButton tooltip="Recents">Recents</SidebarMenuButton>
          </SidebarMenuItem>
        </SidebarMenu>
      </Sidebar>
      <SidebarInset>
        <input aria-label="Search" />
        <div contentEditable suppressContentEditableWarning aria-label="Note" />
        <Probe />
      </SidebarInset>
    </SidebarProvider>,
  );
  return { ...utils, context: () => seen.current as SidebarContextValue };
}

describe('useSidebar', () => {
  it('fails outside a provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => renderHook(() => useSidebar())).toThrow('useSidebar must be used within a SidebarProvider.');
    vi.mocked(console.error).mockRestore();
  });
});

describe('SidebarProvider open state', () => {
  it('uncontrolled: toggles by itself and reports to a given callback', () => {
    const onOpenChange = vi.fn();
    const { context } = renderSidebar({ onOpenChange });
    expect(context().state).toBe('expanded');
    act(() => context().toggleSidebar());
    expect(context().open).toBe(false);
    expect(context().state).toBe('collapsed');
    expect(onOpenChange).toHaveBeenLastCalledWith(false);
    act(() => context().setOpen((open) => !open));
    expect(context().open).toBe(true);
  });

  it('controlled: setOpen only reports, the owner decides', () => {
    const onOpenChange = vi.fn();
    const { context } = renderSidebar({ open: true, onOpenChange });
    act(() => context().setOpen(false));
    expect(onOpenChange).toHaveBeenCalledWith(false);
    expect(context().open).toBe(true);
  });

  it('starts from defaultOpen', () => {
    const { context, container } = renderSidebar({ defaultOpen: false });
    expect(context().state).toBe('collapsed');
    expect(container.querySelector('[data-slot="sidebar"]')?.getAttribute('data-collapsible')).toBe(
      'offcanvas',
    );
  });
});

describe('Ctrl+B', () => {
  it.each([
    { name: 'on the page', target: () => document.body, key: { ctrlKey: true }, toggles: true },
    { name: 'with the command key', target: () => document.body, key: { metaKey: true }, toggles: true },
    { name: 'without a modifier', target: () => document.body, key: {}, toggles: false },
    {
      name: 'in a text field',
      target: () => screen.getByLabelText('Search'),
      key: { ctrlKey: true },
      toggles: false,
    },
    {
      name: 'in editable text',
      target: () => screen.getByLabelText('Note'),
      key: { ctrlKey: true },
      toggles: false,
    },
  ])('$name → toggles: $toggles', ({ target, key, toggles }) => {
    const { context } = renderSidebar();
    fireEvent.keyDown(target(), { key: 'b', ...key });
    expect(context().open).toBe(!toggles);
  });

  it('is ignored when another handler already took the key', () => {
    const { context } = renderSidebar();
    const takeIt = (event: KeyboardEvent) => event.preventDefault();
    document.addEventListener('keydown', takeIt);
    try {
      fireEvent.keyDown(document.body, { key: 'b', ctrlKey: true });
    } finally {
      document.removeEventListener('keydown', takeIt);
    }
    expect(context().open).toBe(true);
  });

  it('stops listening when the provider goes away', () => {
    const remove = vi.spyOn(window, 'removeEventListener');
    const { unmount } = renderSidebar();
    unmount();
    expect(remove.mock.calls.some(([type]) => type === 'keydown')).toBe(true);
    remove.mockRestore();
  });
});

describe('layout', () => {
  it('a collapsed off-screen sidebar is inert; an open one is not', () => {
    const { container, context } = renderSidebar();
    const panel = () => container.querySelector('[data-slot="sidebar-container"]') as HTMLElement;
    expect(panel().hasAttribute('inert')).toBe(false);
    act(() => context().toggleSidebar());
    expect(panel().hasAttribute('inert')).toBe(true);
  });

  it.each([
    { width: 767, mobile: true },
    { width: 768, mobile: false },
  ])('at $width px the sidebar is mobile: $mobile', ({ width, mobile }) => {
    setWidth(width);
    const { context } = renderSidebar();
    expect(context().isMobile).toBe(mobile);
    act(() => context().toggleSidebar());
    expect(context().openMobile).toBe(mobile);
    expect(context().open).toBe(mobile);
    if (mobile) {
      const sheet = document.querySelector('[data-mobile="true"]');
      expect(sheet?.getAttribute('data-slot')).toBe('sidebar');
      expect(screen.getByText('Displays the mobile sidebar.')).toBeTruthy();
    }
  });

  it('menu button marks size and active state and shows no tooltip while expanded', () => {
    renderSidebar();
    const button = screen.getByRole('button', { name: 'Recents' });
    expect(button.dataset.slot).toBe('sidebar-menu-button');
    expect(button.dataset.size).toBe('default');
    expect(button.dataset.active).toBe('false');
    fireEvent.pointerEnter(button);
    fireEvent.focus(button);
    expect(document.querySelector('[data-slot="tooltip-content"]')).toBeNull();
  });
});
