import { Popover as PopoverPrimitive } from '@base-ui/react/popover';
import type { ComponentProps } from 'react';
import { mergeClassNames } from '../lib/classNames';
import { popupMotion } from './popupStyles';

type WithClass<T> = Omit<T, 'className'> & { className?: string };
type PositionerProps = Pick<
  ComponentProps<typeof PopoverPrimitive.Positioner>,
  'side' | 'align' | 'sideOffset' | 'alignOffset'
>;

export function Popover(props: ComponentProps<typeof PopoverPrimitive.Root>) {
  return <PopoverPrimitive.Root data-slot="popover" {...props} />;
}

export function PopoverTrigger(props: ComponentProps<typeof PopoverPrimitive.Trigger>) {
  return <PopoverPrimitive.Trigger data-slot="popover-trigger" {...props} />;
}

/** Places the content in a portal: below the trigger, centred, 4 px away unless told otherwise. */
export function PopoverPositioner({
  side = 'bottom',
  align = 'center',
  sideOffset = 4,
  ...props
}: ComponentProps<typeof PopoverPrimitive.Positioner>) {
  return (
    <PopoverPrimitive.Portal>
      <PopoverPrimitive.Positioner
        data-slot="popover-positioner"
        side={side}
        align={align}
        sideOffset={sideOffset}
        className="z-50"
        {...props}
      />
    </PopoverPrimitive.Portal>
  );
}

export function PopoverContent({
  className,
  side,
  align,
  sideOffset,
  alignOffset,
  ...props
}: WithClass<ComponentProps<typeof PopoverPrimitive.Popup>> & PositionerProps) {
  return (
    <PopoverPositioner side={side} align={align} sideOffset={sideOffset} alignOffset={alignOffset}>
      <PopoverPrimitive.Popup
        data-slot="popover-content"
        className={mergeClassNames(
          'w-72 origin-[var(--transform-origin)] rounded-md border bg-popover p-4 text-popover-foreground shadow-md outline-hidden',
          popupMotion,
          className,
        )}
        {...props}
      />
    </PopoverPositioner>
  );
}
