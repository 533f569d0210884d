// @vitest-environment happy-dom
import '../test/setup';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { createRef } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { Button } from './Button';
import { Dialog, DialogContent, DialogTitle } from './Dialog';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuLabel } from './DropdownMenu';
import { EditableLabel, type EditableLabelHandle } from './EditableLabel';
import { Slider, sliderThumbValues } from './Slider';
import { Switch } from './Switch';
import { TextField } from './TextField';
import { Toggle } from './Toggle';

describe('data-slot and class merging', () => {
  it('marks the root and lets the caller override a utility of the same property', () => {
    render(
      <Button size="sm" className="h-12">
        Go
      </Button>,
    );
    const button = screen.getByRole('button', { name: 'Go' });
    expect(button.dataset.slot).toBe('button');
    expect(button.className).toContain('h-12');
    expect(button.className).not.toMatch(/\bh-8\b/);
  });
});

describe('Slider thumbs', () => {
  it.each([
    { value: [0.5], defaultValue: undefined, expected: [0.5] },
    { value: undefined, defaultValue: [10, 20, 30], expected: [10, 20, 30] },
    { value: undefined, defaultValue: undefined, expected: [0, 100] },
    { value: 7, defaultValue: undefined, expected: [7] },
  ])('value $value, default $defaultValue → $expected', ({ value, defaultValue, expected }) => {
    expect(sliderThumbValues(value, defaultValue, 0, 100)).toEqual(expected);
  });

  it.each([
    [{ value: [0.5], min: 0, max: 1, step: 0.1 }, 1],
    [{}, 2],
    [{ defaultValue: [10, 20, 30] }, 3],
  ])('renders one thumb per value (%j)', (props, count) => {
    const { container } = render(<Slider {...props} />);
    expect(container.querySelectorAll('[data-slot="slider-thumb"]')).toHaveLength(count);
    expect(container.querySelector('[data-slot="slider"]')).not.toBeNull();
  });

  it('reports keyboard steps as changes and as committed values', () => {
    const onValueChange = vi.fn();
    const onValueCommitted = vi.fn();
    const { container } = render(
      <Slider
        defaultValue={[50]}
        step={10}
        onValueChange={onValueChange}
        onValueCommitted={onValueCommitted}
      />,
    );
    const input = container.querySelector('[data-slot="slider-thumb"] input') as HTMLInputElement;
    fireEvent.keyDown(input, { key: 'ArrowRight' });
    expect(onValueChange.mock.calls.at(-1)?.[0]).toEqual([60]);
    expect(onValueCommitted.mock.calls.at(-1)?.[0]).toEqual([60]);
  });
});

describe('Toggle and Switch', () => {
  it('toggle reports the flipped pressed state', () => {
    const onPressedChange = vi.fn();
    render(
      <Toggle aria-label="Bold" pressed={false} onPressedChange={onPressedChange}>
        B
      </Toggle>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Bold' }));
    expect(onPressedChange.mock.calls[0]?.[0]).toBe(true);
  });

  it('switch reports the flipped checked state and marks the thumb', () => {
    const onCheckedChange = vi.fn();
    const { container } = render(<Switch aria-label="Grid" checked onCheckedChange={onCheckedChange} />);
    fireEvent.click(screen.getByRole('switch', { name: 'Grid' }));
    expect(onCheckedChange.mock.calls[0]?.[0]).toBe(false);
    expect(container.querySelector('[data-slot="switch-thumb"]')?.hasAttribute('data-checked')).toBe(true);
  });
});

describe('TextField', () => {
  it('reports on Enter even when unchanged, and on leaving only when changed', () => {
    const onChange = vi.fn();
    render(<TextField aria-label="Colour" value="#ff0000" onChange={onChange} />);
    const field = screen.getByLabelText('Colour') as HTMLInputElement;
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(onChange).toHaveBeenLastCalledWith('#ff0000');
    fireEvent.blur(field);
    expect(onChange).toHaveBeenCalledTimes(1);
    fireEvent.change(field, { target: { value: 'blue' } });
    expect(onChange).toHaveBeenCalledTimes(1);
    fireEvent.blur(field);
    expect(onChange).toHaveBeenLastCalledWith('blue');
  });

  it('replaces typed text when the owner passes a new value', () => {
    const { rerender } = render(<TextField aria-label="Name" value="one" />);
    const field = screen.getByLabelText('Name') as HTMLInputElement;
    fireEvent.change(field, { target: { value: 'typing' } });
    expect(field.value).toBe('typing');
    rerender(<TextField aria-label="Name" value="two" />);
    expect(field.value).toBe('two');
  });

  it('binds its label to the field with a generated id and shares the title', () => {
    render(<TextField label="W" id="ignored" title="Width" value="3" />);
    const field = screen.getByLabelText('W') as HTMLInputElement;
    expect(field.id).not.toBe('ignored');
    expect(field.title).toBe('Width');
    expect(screen.getByText('W').getAttribute('title')).toBe('Width');
  });
});

describe('EditableLabel', () => {
  function setup(props: Partial<Parameters<typeof EditableLabel>[0]> = {}) {
    const ref = createRef<EditableLabelHandle>();
    const onValueChange = vi.fn();
    const utils = render(
      <EditableLabel ref={ref} value="Old" onValueChange={onValueChange} aria-label="Name" {...props} />,
    );
    const field = () => utils.container.querySelector('input') as HTMLInputElement;
    const text = () => utils.container.querySelector('span') as HTMLSpanElement;
    return { ...utils, ref, onValueChange, field, text };
  }

  it('ignores double clicks and startEdit when not editable', () => {
    const { ref, field, text } = setup({ editable: false });
    fireEvent.doubleClick(text());
    act(() => ref.current?.startEdit());
    expect(field().hidden).toBe(true);
    expect(text().hidden).toBe(false);
  });

  it('Escape after typing calls nothing and shows the old value', () => {
    const { field, text, onValueChange } = setup();
    fireEvent.doubleClick(text());
    expect(field().hidden).toBe(false);
    fireEvent.change(field(), { target: { value: 'New' } });
    fireEvent.keyDown(field(), { key: 'Escape' });
    fireEvent.blur(field());
    expect(onValueChange).not.toHaveBeenCalled();
    expect(text().hidden).toBe(false);
    expect(field().value).toBe('Old');
  });

  it('a second Enter while the rename is pending does not rename twice', async () => {
    let finish!: () => void;
    const onValueChange = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const { field, text } = setup({ onValueChange });
    fireEvent.doubleClick(text());
    fireEvent.change(field(), { target: { value: 'New' } });
    fireEvent.keyDown(field(), { key: 'Enter' });
    fireEvent.keyDown(field(), { key: 'Enter' });
    expect(onValueChange).toHaveBeenCalledTimes(1);
    expect(onValueChange).toHaveBeenCalledWith('New');
    await act(async () => finish());
  });

  it('a rejected rename leaves edit mode and logs', async () => {
    vi.useFakeTimers();
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    try {
      const { field, text } = setup({ onValueChange: () => Promise.reject(new Error('exists')) });
      fireEvent.doubleClick(text());
      fireEvent.change(field(), { target: { value: 'Taken' } });
      await act(async () => {
        fireEvent.keyDown(field(), { key: 'Enter' });
      });
      await act(async () => vi.advanceTimersByTime(20));
      expect(field().hidden).toBe(true);
      expect(text().textContent).toBe('Old');
      expect(log).toHaveBeenCalled();
    } finally {
      log.mockRestore();
      vi.useRealTimers();
    }
  });

  it('startEdit focuses and selects after its delay, and pending timers die with the component', () => {
    vi.useFakeTimers();
    try {
      const { ref, field, unmount } = setup();
      act(() => ref.current?.startEdit());
      expect(field().hidden).toBe(false);
      act(() => {
        vi.advanceTimersByTime(100);
      });
      expect(document.activeElement).toBe(field());

      const second = setup();
      act(() => second.ref.current?.startEdit());
      second.unmount();
      expect(vi.getTimerCount()).toBe(0);
      unmount();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('DialogContent', () => {
  it.each([
    [true, 1],
    [false, 0],
  ])('close button %s → %d crosses', (showCloseButton, count) => {
    render(
      <Dialog open>
        <DialogContent showCloseButton={showCloseButton}>
          <DialogTitle>Settings</DialogTitle>
        </DialogContent>
      </Dialog>,
    );
    expect(screen.queryAllByText('Close')).toHaveLength(count);
    expect(document.querySelector('[data-slot="dialog-content"]')).not.toBeNull();
  });
});

describe('DropdownMenuLabel', () => {
  it('renders as a heading row outside any group', () => {
    render(
      <DropdownMenu open>
        <DropdownMenuContent>
          <DropdownMenuLabel>Sort by</DropdownMenuLabel>
          <DropdownMenuItem>Name</DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>,
    );
    expect(screen.getByText('Sort by').dataset.slot).toBe('dropdown-menu-label');
  });
});

describe('disabled menu items', () => {
  it('stay announced as disabled and run nothing when clicked', () => {
    const onClick = vi.fn();
    render(
      <DropdownMenu open>
        <DropdownMenuContent>
          <DropdownMenuItem disabled onClick={onClick}>
            Open
          </DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>,
    );
    const item = screen.getByRole('menuitem', { name: 'Open' });
    expect(item.getAttribute('aria-disabled')).toBe('true');
    expect(item.dataset.slot).toBe('dropdown-menu-item');
    fireEvent.click(item);
    expect(onClick).not.toHaveBeenCalled();
  });
});
