import { Slider as SliderPrimitive } from '@base-ui/react/slider';
import { useMemo, type ComponentProps } from 'react';
import { mergeClassNames } from '../lib/classNames';

export type SliderProps = Omit<ComponentProps<typeof SliderPrimitive.Root>, 'className'> & {
  className?: string;
};

/** The thumbs to draw: one per value, else per default value, else two (at min and max). */
export function sliderThumbValues(
  value: number | readonly number[] | undefined,
  defaultValue: number | readonly number[] | undefined,
  min: number,
  max: number,
): readonly number[] {
  const given = value ?? defaultValue;
  if (given === undefined) return [min, max];
  return typeof given === 'number' ? [given] : given;
}

export function Slider({
  className,
  defaultValue,
  value,
  min = 0,
  max = 100,
  'aria-label': label,
  ...props
}: SliderProps) {
  const thumbs = useMemo(
    () => sliderThumbValues(value, defaultValue, min, max),
    [value, defaultValue, min, max],
  );
  return (
    <SliderPrimitive.Root
      data-slot="slider"
      defaultValue={value === undefined && defaultValue === undefined ? thumbs : defaultValue}
      value={value}
      min={min}
      max={max}
      aria-label={label}
      className={mergeClassNames(
        'relative w-full data-[orientation=vertical]:h-full data-[orientation=vertical]:w-auto',
        className,
      )}
      {...props}
    >
      <SliderPrimitive.Control className="relative flex w-full touch-none items-center select-none data-[disabled]:opacity-50 data-[orientation=vertical]:h-full data-[orientation=vertical]:min-h-44 data-[orientation=vertical]:w-auto data-[orientation=vertical]:flex-col">
        <SliderPrimitive.Track
          data-slot="slider-track"
          className="relative grow overflow-hidden rounded-full bg-muted data-[orientation=horizontal]:h-1.5 data-[orientation=horizontal]:w-full data-[orientation=vertical]:h-full data-[orientation=vertical]:w-1.5"
        >
          <SliderPrimitive.Indicator
            data-slot="slider-range"
            className="bg-primary data-[orientation=horizontal]:h-full data-[orientation=vertical]:w-full"
          />
        </SliderPrimitive.Track>
        {thumbs.map((_, index) => (
          <SliderPrimitive.Thumb
            data-slot="slider-thumb"
            key={index}
            index={thumbs.length > 1 ? index : undefined}
            // The thumbs' range inputs are what assistive technology reads; they carry the name.
            getAriaLabel={label ? () => (thumbs.length > 1 ? `${label} ${index + 1}` : label) : undefined}
            className="block size-4 shrink-0 rounded-full border border-primary bg-background shadow-sm ring-ring/50 transition-[color,box-shadow] hover:ring-4 focus-visible:ring-4 focus-visible:outline-hidden has-[:focus-visible]:ring-4 disabled:pointer-events-none disabled:opacity-50"
          />
        ))}
      </SliderPrimitive.Control>
    </SliderPrimitive.Root>
  );
}
