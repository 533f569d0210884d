import type { CSSProperties } from 'react';
import { mergeClassNames } from '../lib/classNames';
import { resolveColor } from './palettes';

// An 8 px tile whose top-left and bottom-right quarters are grey at 25 %.
const CHECKERBOARD: CSSProperties = {
  backgroundImage:
    'conic-gradient(transparent 0 25%, rgb(127 127 127 / 0.25) 0 50%, transparent 0 75%, rgb(127 127 127 / 0.25) 0)',
  backgroundSize: '8px 8px',
};

export type ColorSwatchProps = {
  darkMode: boolean;
  value: string;
  ring?: boolean;
  className?: string;
  title?: string;
  onClick?: (value: string) => void;
};

/** One colour: filled, or as a ring. The colour is applied through a style object, never style text. */
export function ColorSwatch({ darkMode, value, ring = false, className, title, onClick }: ColorSwatchProps) {
  const resolved = resolveColor(value, darkMode);
  const bordered = value === '$background' || value === '$transparent';
  const style: CSSProperties = ring
    ? { borderColor: resolved ?? 'transparent', borderWidth: 3, borderStyle: 'solid' }
    : { backgroundColor: resolved, ...(value === '$transparent' ? CHECKERBOARD : {}) };
  return (
    <button
      type="button"
      data-slot="color-swatch"
      data-value={value}
      aria-label={title ?? value}
      title={title}
      className={mergeClassNames(
        'size-5 shrink-0 cursor-pointer rounded-full p-0',
        bordered && !ring && 'border border-solid border-border',
        !bordered && !ring && 'border-0',
        className,
      )}
      style={style}
      onClick={() => onClick?.(value)}
    />
  );
}
