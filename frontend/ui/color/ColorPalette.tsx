import { mergeClassNames } from '../lib/classNames';
import { ColorSwatch } from './ColorSwatch';

export type ColorPaletteProps = {
  darkMode?: boolean;
  palette: readonly (readonly string[])[];
  itemClassName?: string;
  className?: string;
  onClick?: (value: string) => void;
};

/** A grid of swatches; the palette's classes apply to the column and to every row. */
export function ColorPalette({
  darkMode = false,
  palette,
  itemClassName,
  className,
  onClick,
}: ColorPaletteProps) {
  return (
    <div data-slot="color-palette" className={mergeClassNames('flex flex-col gap-2', className)}>
      {palette.map((row, index) => (
        <div key={index} className={mergeClassNames('flex gap-2', className)}>
          {row.map((value) => (
            <ColorSwatch
              key={value}
              darkMode={darkMode}
              value={value}
              className={itemClassName}
              onClick={onClick}
            />
          ))}
        </div>
      ))}
    </div>
  );
}
