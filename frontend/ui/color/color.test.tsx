// @vitest-environment happy-dom
import '../test/setup';
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { themePalettes } from '../../engine/web/generated/palettes';
import { ColorPicker } from './ColorPicker';
import { ColorSwatch } from './ColorSwatch';
import { FreeColorPicker, pickerStartColor } from './FreeColorPicker';
import { basicPalette, fullPalette, paletteHues, resolveColor } from './palettes';

describe('palettes', () => {
  it('every token of both grids names an entry of both palettes', () => {
    const tokens = [...basicPalette.flat(), ...fullPalette.flat()];
    for (const token of tokens) {
      expect(resolveColor(token, false), token).toBeDefined();
      expect(resolveColor(token, true), token).toBeDefined();
    }
    expect(fullPalette).toHaveLength(paletteHues.length);
    expect(fullPalette.flat()).toHaveLength(156);
    expect(fullPalette[0]?.[0]).toBe('$slate1');
    expect(fullPalette.at(-1)?.at(-1)).toBe('$mint12');
  });

  it.each([
    ['$background', false, themePalettes.light.background],
    ['$background', true, themePalettes.dark.background],
    ['#123456', true, '#123456'],
    ['$nosuchcolour', false, undefined],
    ['$toString', false, undefined],
  ])('resolveColor(%s, dark %s) = %s', (value, dark, expected) => {
    expect(resolveColor(value, dark)).toBe(expected);
  });
});

describe('ColorSwatch', () => {
  it('fills with the resolved colour and reports the token on click', () => {
    const onClick = vi.fn();
    render(<ColorSwatch darkMode value="$foreground" onClick={onClick} />);
    const swatch = screen.getByRole('button', { name: '$foreground' });
    expect(swatch.style.backgroundColor).not.toBe('');
    fireEvent.click(swatch);
    expect(onClick).toHaveBeenCalledWith('$foreground');
  });

  it('draws transparent with a border over a checkerboard', () => {
    render(<ColorSwatch darkMode={false} value="$transparent" />);
    const swatch = screen.getByRole('button', { name: '$transparent' });
    expect(swatch.className).toMatch(/\bborder\b/);
    expect(swatch.style.backgroundImage).toContain('conic-gradient');
    expect(swatch.style.backgroundSize).toBe('8px 8px');
  });

  it('shows no colour for an unknown token, and a ring in ring mode', () => {
    const { rerender } = render(<ColorSwatch darkMode={false} value="$nosuchcolour" />);
    expect(screen.getByRole('button').style.backgroundColor).toBe('');
    rerender(<ColorSwatch darkMode={false} value="#ff0000" ring />);
    const swatch = screen.getByRole('button');
    expect(swatch.style.borderWidth).toBe('3px');
    expect(swatch.style.backgroundColor).toBe('');
  });

  it('applies document colour text only as a style value', () => {
    render(<ColorSwatch darkMode={false} value={'red; background-image: url(x)'} />);
    const swatch = screen.getByRole('button');
    expect(swatch.style.backgroundImage).toBe('');
  });
});

describe('ColorPicker', () => {
  it('reports a basic swatch click as a final token choice', () => {
    const onChange = vi.fn();
    render(<ColorPicker darkMode={false} value="$red9" onChange={onChange} />);
    fireEvent.click(screen.getByRole('button', { name: '$transparent' }));
    expect(onChange).toHaveBeenCalledWith('$transparent', true);
  });

  it.each([
    ['#F00', '#ff0000'],
    ['rebeccapurple', '#663399'],
    ['Red', '$blue9'],
    ['rgba(255,0,0,0.5)', '#ff000080'],
    ['rgb(300,-5,0)', '#ff0000'],
    ['hsl(0 100% 50%)', '$blue9'],
  ])('typing %s and Enter reports %s', (typed, reported) => {
    const onChange = vi.fn();
    render(<ColorPicker darkMode={false} value="$blue9" onChange={onChange} />);
    fireEvent.click(screen.getByRole('tab', { name: 'RGB' }));
    const field = screen.getByLabelText('Colour') as HTMLInputElement;
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(onChange).toHaveBeenLastCalledWith(reported, true);
    expect(field.value).toBe(typed);
  });
});

describe('free colour picker', () => {
  it.each([
    ['$red9', false, '#e5484d'],
    ['$background', true, '#000000'],
    ['rgb(0, 0, 255)', false, '#0000ff'],
    ['rgba(255,0,0,0.5)', false, '#ff000080'],
    ['not a colour', false, '#000000'],
    [undefined, false, '#000000'],
  ])('starts %s (dark %s) from %s', (value, dark, start) => {
    expect(pickerStartColor(value, dark)).toBe(start);
  });

  it('never places its pointers at NaN for a token value', () => {
    const { container } = render(<FreeColorPicker value="$red9" darkMode={false} onChange={() => {}} />);
    const pointers = container.querySelectorAll<HTMLElement>('.react-colorful__pointer');
    expect(pointers.length).toBeGreaterThan(0);
    for (const pointer of pointers) expect(pointer.getAttribute('style') ?? '').not.toContain('NaN');
  });

  it('reports moves as not final and the gesture end as final, in hex', () => {
    const onChange = vi.fn();
    const { container } = render(<FreeColorPicker value="#ff0000" darkMode={false} onChange={onChange} />);
    const hue = container.querySelector('.react-colorful__hue [role="slider"]') as HTMLElement;
    fireEvent.keyDown(hue, { key: 'ArrowRight', keyCode: 39, which: 39 });
    expect(onChange).toHaveBeenCalledTimes(1);
    const [color, final] = onChange.mock.calls[0] as [string, boolean];
    expect(color).toMatch(/^#[0-9a-f]{6}$/);
    expect(final).toBe(false);
    fireEvent.keyUp(hue, { key: 'ArrowRight' });
    expect(onChange).toHaveBeenLastCalledWith(color, true);
    // A key release with no move before it reports nothing more.
    fireEvent.keyUp(hue, { key: 'Tab' });
    expect(onChange).toHaveBeenCalledTimes(2);
  });
});
