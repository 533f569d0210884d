// @vitest-environment happy-dom
import '../../ui/test/setup';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useKeyHintStore } from '../stores/keyHintStore';
import { StyleInspector } from './StyleInspector';
import type { StyleRecord } from './inspectorModel';

const rect = (fields: Record<string, unknown> = {}): StyleRecord => ({ type: 'Rectangle', ...fields });

function setup(selection: readonly StyleRecord[], activeTool: string | null = 'Select') {
  const onChange = vi.fn();
  const view = render(<StyleInspector selection={selection} onChange={onChange} activeTool={activeTool} />);
  return { onChange, view };
}

const byTitle = (title: string) => screen.getByTitle(title);
const pressed = (title: string) => byTitle(title).getAttribute('aria-pressed');

describe('style inspector toggles', () => {
  it('shows nothing without records or a shape tool', () => {
    setup([], 'Select');
    expect(document.querySelector('[data-slot="style-inspector"]')).toBeNull();
  });

  it.each([
    { title: 'Fill color ⎯ Light Red', selection: [rect({ fillColor: '$red4' })] },
    { title: 'Fill style ⎯ Solid', selection: [rect({ fillStyle: 'solid' })] },
    { title: 'Stroke color ⎯ Red', selection: [rect({ strokeColor: '$red9' })] },
  ])('a click on the pressed "$title" applies nothing', ({ title, selection }) => {
    const { onChange } = setup(selection);
    expect(pressed(title)).toBe('true');
    fireEvent.click(byTitle(title));
    expect(onChange).not.toHaveBeenCalled();
  });

  it.each([
    { title: 'Fill color ⎯ Light Blue', change: { fillColor: '$blue4' } },
    { title: 'No fill', change: { fillStyle: 'none' } },
    { title: 'Stroke color ⎯ Red', change: { strokeColor: '$red9', fontColor: '$red9' } },
    { title: 'Thick stroke', change: { strokeWidth: 6 } },
    { title: 'Dotted stroke', change: { strokePattern: [0.5, 2] } },
    { title: 'Solid stroke', change: { strokePattern: [] } },
    { title: 'Serif', change: { fontFamily: 'Newsreader' } },
    { title: 'Extra Large', change: { fontSize: 40 } },
    { title: 'Align text right', change: { horzAlign: 'right' } },
  ])('"$title" reports $change as one final change', ({ title, change }) => {
    const { onChange } = setup([rect()]);
    fireEvent.click(byTitle(title));
    expect(onChange.mock.calls).toEqual([[change, true]]);
  });

  it('other toggles apply again when already pressed', () => {
    const { onChange } = setup([rect({ strokeWidth: 6 })]);
    expect(pressed('Thick stroke')).toBe('true');
    fireEvent.click(byTitle('Thick stroke'));
    expect(onChange.mock.calls).toEqual([[{ strokeWidth: 6 }, true]]);
  });

  it('differing widths and roughness show the fallbacks: thin, roughness none', () => {
    const { onChange } = setup([
      rect({ strokeWidth: 2, roughness: 1 }),
      rect({ strokeWidth: 4, roughness: 2 }),
    ]);
    expect(pressed('Thin stroke')).toBe('true');
    expect(byTitle('Roughness ⎯ None')).toBeTruthy();
    fireEvent.click(byTitle('Thin stroke'));
    expect(onChange.mock.calls).toEqual([[{ strokeWidth: 2 }, true]]);
  });

  it.each([
    { roughness: 0, title: 'Roughness ⎯ None' },
    { roughness: 1, title: 'Roughness ⎯ Low' },
    { roughness: 1.5, title: 'Roughness ⎯ High' },
    { roughness: -1, title: 'Roughness ⎯ None' },
  ])('roughness $roughness is titled "$title"', ({ roughness, title }) => {
    setup([rect({ roughness })]);
    expect(byTitle(title)).toBeTruthy();
  });

  it.each([
    {
      selection: [rect({ corners: [8, 8, 8, 8] }), rect({ corners: [16, 16, 16, 16] })],
      title: 'Rounded ⎯ None',
      icon: true,
    },
    {
      selection: [rect({ corners: [4, 4, 4, 4] }), rect({ corners: [4, 4, 4, 4] })],
      title: 'Rounded ⎯ Custom',
      icon: false,
    },
    { selection: [rect({ corners: [-50, -50, -50, -50] })], title: 'Rounded ⎯ Full', icon: true },
  ])('corners trigger "$title"', ({ selection, title, icon }) => {
    setup(selection);
    expect(!!byTitle(title).querySelector('svg')).toBe(icon);
  });

  it('a corner choice reports the list and closes the popover', async () => {
    const { onChange } = setup([rect()]);
    fireEvent.click(byTitle('Rounded ⎯ None'));
    const choice = await screen.findByTitle('Large rounded corners');
    expect(screen.getByTitle('No rounded corners').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(choice);
    expect(onChange.mock.calls).toEqual([[{ corners: [16, 16, 16, 16] }, true]]);
    await waitFor(() => expect(screen.queryByTitle('Large rounded corners')).toBeNull());
  });

  it('the arrowhead grid lists every kind in order and reports the chosen one', async () => {
    const { onChange } = setup([{ type: 'Line', headEndType: 'arrow' }]);
    fireEvent.click(byTitle('Arrowhead end'));
    await screen.findByTitle('Crowfoot Zero Many');
    const kinds = [...document.querySelectorAll('[data-kind]')].map((b) => (b as HTMLElement).dataset.kind);
    expect(kinds).toHaveLength(21);
    expect(kinds.slice(0, 3)).toEqual(['flat', 'arrow', 'solid-arrow']);
    expect(kinds.at(-1)).toBe('square');
    fireEvent.click(screen.getByTitle('Circle Filled'));
    expect(onChange.mock.calls).toEqual([[{ headEndType: 'circle-filled' }, true]]);
  });

  it('the vertical alignment popover shows the common value and closes after a choice', async () => {
    const { onChange } = setup([{ type: 'Text', vertAlign: 'bottom' }]);
    fireEvent.click(byTitle('Align text vertically'));
    expect((await screen.findByTitle('Align text bottom')).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByTitle('Align text top'));
    expect(onChange.mock.calls).toEqual([[{ vertAlign: 'top' }, true]]);
    await waitFor(() => expect(screen.queryByTitle('Align text top')).toBeNull());
  });
});

describe('colour pickers', () => {
  it.each([
    { trigger: 'Stroke color', change: { strokeColor: '$red9' } },
    { trigger: 'Fill color', change: { fillColor: '$red9' } },
  ])(
    'a swatch in the "$trigger" picker reports only its own field and keeps the picker open',
    async ({ trigger, change }) => {
      const { onChange } = setup([rect({ strokeColor: '$foreground', fontColor: '$blue9' })]);
      fireEvent.click(byTitle(trigger));
      const popup = await screen.findByRole('dialog', { name: trigger });
      const swatch = popup.querySelector('[data-slot="color-swatch"][data-value="$red9"]');
      expect(swatch).not.toBeNull();
      fireEvent.click(swatch!);
      expect(onChange.mock.calls).toEqual([[change, true]]);
      expect(screen.getByRole('dialog', { name: trigger })).toBeTruthy();
    },
  );

  it.each([
    { selection: [rect({ fillColor: '$red4' }), rect({ fillColor: '$blue4' })], swatch: '$background' },
    { selection: [rect({ fillColor: '$green4' })], swatch: '$green4' },
  ])('the fill trigger shows $swatch', ({ selection, swatch }) => {
    setup(selection);
    expect(byTitle('Fill color').querySelector('[data-swatch]')?.getAttribute('data-swatch')).toBe(swatch);
  });
});

describe('opacity slider', () => {
  it.each([
    { selection: [rect({ opacity: 0 })], value: '0' },
    { selection: [rect({ opacity: 0.3 }), rect({ opacity: 0.6 })], value: '1' },
  ])('shows $value', ({ selection, value }) => {
    setup(selection);
    expect((screen.getByRole('slider', { name: 'Opacity' }) as HTMLInputElement).value).toBe(value);
  });

  it('a keyboard step reports the new value as a final change', async () => {
    const { onChange } = setup([rect({ opacity: 0.5 })]);
    const slider = screen.getByRole('slider', { name: 'Opacity' });
    act(() => slider.focus());
    fireEvent.keyDown(slider, { key: 'ArrowLeft' });
    await waitFor(() => expect(onChange).toHaveBeenCalledWith({ opacity: 0.4 }, true));
    // Every report is the same value; only the last counts as the gesture's end.
    expect(onChange.mock.calls.at(-1)).toEqual([{ opacity: 0.4 }, true]);
  });
});

describe('arrange and align buttons', () => {
  const execute = vi.fn(() => Promise.resolve());
  beforeEach(() => {
    execute.mockClear();
    (window as unknown as { app: unknown }).app = { commands: { execute } };
    useKeyHintStore.getState().setFormattedKeys(new Map([['align:bring-to-front', 'Ctrl+Shift+]']]));
  });
  afterEach(() => {
    delete (window as unknown as { app?: unknown }).app;
    useKeyHintStore.getState().setFormattedKeys(new Map());
  });

  it('titles carry the shortcut and a click runs the command without arguments', async () => {
    setup([rect(), rect()]);
    fireEvent.click(byTitle('Bring to front ⎯ Ctrl+Shift+]'));
    fireEvent.click(byTitle('Distribute vertically'));
    await waitFor(() => expect(execute).toHaveBeenCalledTimes(2));
    expect(execute.mock.calls).toEqual([
      ['align:bring-to-front', {}],
      ['align:distribute-vertically', {}],
    ]);
  });

  it('align buttons need two records', () => {
    setup([rect()]);
    expect(screen.queryByTitle('Align left')).toBeNull();
    expect(screen.getByTitle('Send to back')).toBeTruthy();
  });
});

describe('tool defaults', () => {
  it('the highlighter shows its width pressed and the slider at its opacity', () => {
    setup([{ type: 'Highlighter', strokeWidth: 28, opacity: 0.5, strokeColor: '$yellow9' }], 'Highlighter');
    expect(pressed('Extra thick pen')).toBe('true');
    expect((screen.getByRole('slider', { name: 'Opacity' }) as HTMLInputElement).value).toBe('0.5');
    expect(pressed('Stroke color ⎯ Yellow')).toBe('true');
    expect(screen.queryByTitle('Align left')).toBeNull();
  });
});

describe('a new reading of the selection', () => {
  // Each section draws again only when what it shows changed: a reading in which one field
  // changed must reach the control that shows it, whatever else stayed the same.
  it.each([
    { field: 'fillColor', from: '$blue4', to: '$red4', shows: () => pressed('Fill color ⎯ Light Red') },
    { field: 'fillStyle', from: 'hachure', to: 'solid', shows: () => pressed('Fill style ⎯ Solid') },
    { field: 'strokeColor', from: '$blue9', to: '$red9', shows: () => pressed('Stroke color ⎯ Red') },
    { field: 'strokeWidth', from: 2, to: 6, shows: () => pressed('Thick stroke') },
    {
      field: 'roughness',
      from: 0,
      to: 1,
      shows: () => (screen.queryByTitle('Roughness ⎯ Low') ? 'true' : 'false'),
    },
    { field: 'strokePattern', from: [], to: [0.5, 2], shows: () => pressed('Dotted stroke') },
    { field: 'fontFamily', from: 'Excalifont', to: 'Newsreader', shows: () => pressed('Serif') },
    { field: 'fontSize', from: 20, to: 40, shows: () => pressed('Extra Large') },
    { field: 'horzAlign', from: 'left', to: 'right', shows: () => pressed('Align text right') },
    {
      field: 'opacity',
      from: 1,
      to: 0.3,
      shows: () =>
        (screen.getByRole('slider', { name: 'Opacity' }) as HTMLInputElement).value === '0.3'
          ? 'true'
          : 'false',
    },
  ])('shows a changed $field', ({ field, from, to, shows }) => {
    const records = (value: unknown) => [rect({ [field]: value }), rect({ [field]: value })];
    const { onChange, view } = setup(records(from));
    expect(shows()).not.toBe('true');
    view.rerender(<StyleInspector selection={records(to)} onChange={onChange} activeTool="Select" />);
    expect(shows()).toBe('true');
  });

  it('shows a shape tool’s defaults over a selection that reads the same', () => {
    const selection = [rect({ strokeWidth: 2 })];
    const { onChange, view } = setup(selection);
    expect(pressed('Thin stroke')).toBe('true');
    view.rerender(
      <StyleInspector selection={[{ type: 'Line', strokeWidth: 6 }]} onChange={onChange} activeTool="Line" />,
    );
    expect(pressed('Thick stroke')).toBe('true');
  });
});
