// @vitest-environment happy-dom
import '../test/setup';
import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { LineEndType, enumValues } from '../../engine/web/generated/constants';
import { AppLogo } from './AppLogo';
import { ArrowheadIcon, arrowheadIcons } from './arrowheadIcons';
import * as editorIcons from './editorIcons';

const svgOf = (container: HTMLElement) => container.querySelector('svg') as SVGSVGElement;

describe('stroke icons', () => {
  const all = [...Object.entries(editorIcons), ...Object.entries(arrowheadIcons)];

  it('counts 26 editor icons and one icon per line-end kind', () => {
    expect(Object.keys(editorIcons)).toHaveLength(26);
    expect(Object.keys(arrowheadIcons).sort()).toEqual([...enumValues(LineEndType)].sort());
    expect(new Set(Object.values(arrowheadIcons)).size).toBeGreaterThanOrEqual(20);
  });

  it.each(all)('%s draws on the 24 grid in the text colour', (_, Icon) => {
    const { container } = render(<Icon size={16} strokeWidth={1.5} className="text-red-500" />);
    const svg = svgOf(container);
    expect(svg.getAttribute('viewBox')).toBe('0 0 24 24');
    expect(svg.getAttribute('width')).toBe('16');
    expect(svg.getAttribute('height')).toBe('16');
    expect(svg.getAttribute('stroke')).toBe('currentColor');
    expect(svg.getAttribute('stroke-width')).toBe('1.5');
    expect(svg.getAttribute('fill')).toBe('none');
    expect(svg.getAttribute('class')).toBe('text-red-500');
    expect(svg.childElementCount).toBeGreaterThan(0);
    for (const element of svg.querySelectorAll('[fill]:not([fill="none"]), [stroke]:not([stroke="none"])')) {
      for (const attribute of ['fill', 'stroke']) {
        const paint = element.getAttribute(attribute);
        if (paint && paint !== 'none') expect(paint).toBe('currentColor');
      }
    }
  });

  it('defaults to 24 px and stroke width 2', () => {
    const { container } = render(<editorIcons.LineToolIcon />);
    expect(svgOf(container).getAttribute('width')).toBe('24');
    expect(svgOf(container).getAttribute('stroke-width')).toBe('2');
  });

  it('ArrowheadIcon draws an unknown kind as the flat end', () => {
    const flat = render(<ArrowheadIcon kind="flat" />).container.innerHTML;
    expect(render(<ArrowheadIcon kind="no-such-end" />).container.innerHTML).toBe(flat);
    expect(render(<ArrowheadIcon kind="toString" />).container.innerHTML).toBe(flat);
    expect(render(<ArrowheadIcon kind="arrow" />).container.innerHTML).not.toBe(flat);
  });
});

describe('AppLogo', () => {
  it('keeps its fixed colours and view box, at the given size', () => {
    const { container } = render(<AppLogo size={48} />);
    const svg = svgOf(container);
    expect(svg.getAttribute('viewBox')).toBe('0 0 256 256');
    expect(svg.getAttribute('width')).toBe('48');
    const paints = [...svg.querySelectorAll('path')].map(
      (p) => p.getAttribute('fill') ?? p.getAttribute('stroke'),
    );
    expect(paints).not.toContain('currentColor');
    expect(paints.filter((p) => p === '#D6F1DF')).toHaveLength(8);
    expect(paints.filter((p) => p === '#FFF394')).toHaveLength(1);
    expect(paints.filter((p) => p === '#E5484D')).toHaveLength(1);
    expect(svgOf(render(<AppLogo />).container).getAttribute('width')).toBe('832');
  });
});
