import { Tooltip as TooltipPrimitive } from '@base-ui/react/tooltip';
import type { ComponentProps } from 'react';
import { mergeClassNames } from '../lib/classNames';
import { popupMotion } from './popupStyles';

type WithClass<T> = Omit<T, 'className'> & { className?: string };
type PositionerProps = Pick<
  ComponentProps<typeof TooltipPrimitive.Positioner>,
  'side' | 'align' | 'sideOffset'
>;

export function TooltipProvider({ delay = 0, ...props }: ComponentProps<typeof TooltipPrimitive.Provider>) {
  return <TooltipPrimitive.Provider data-slot="tooltip-provider" delay={delay} {...props} />;
}

/** A tooltip with its own provider, so it opens without delay wherever it stands. */
export function Tooltip(props: ComponentProps<typeof TooltipPrimitive.Root>) {
  return (
    <TooltipProvider>
      <TooltipPrimitive.Root data-slot="tooltip" {...props} />
    </TooltipProvider>
  );
}

export function TooltipTrigger(props: ComponentProps<typeof TooltipPrimitive.Trigger>) {
  return <TooltipPrimitive.Trigger data-slot="tooltip-trigger" {...props} />;
}

export function TooltipPositioner({
  sideOffset = 8,
  className,
  ...props
}: WithClass<ComponentProps<typeof TooltipPrimitive.Positioner>>) {
  return (
    <TooltipPrimitive.Portal>
      <TooltipPrimitive.Positioner
        data-slot="tooltip-positioner"
        sideOffset={sideOffset}
        className={mergeClassNames('z-50', className)}
        {...props}
      />
    </TooltipPrimitive.Portal>
  );
}

export function TooltipContent({
  className,
  children,
  hidden,
  side,
  align,
  sideOffset,
  ...props
}: WithClass<ComponentProps<typeof TooltipPrimitive.Popup>> & PositionerProps & { hidden?: boolean }) {
  if (hidden) return null;
  return (
    <TooltipPositioner side={side} align={align} sideOffset={sideOffset}>
      <TooltipPrimitive.Popup
        data-slot="tooltip-content"
        className={mergeClassNames(
          'w-fit origin-[var(--transform-origin)] rounded-md bg-primary px-3 py-1.5 text-xs text-balance text-primary-foreground',
          popupMotion,
          className,
        )}
        {...props}
      >
        {children}
        <TooltipPrimitive.Arrow
          data-slot="tooltip-arrow"
          className="size-2.5 rotate-45 rounded-[2px] bg-primary data-[side=bottom]:-top-[5px] data-[side=left]:-right-[5px] data-[side=right]:-left-[5px] data-[side=top]:-bottom-[5px]"
        />
      </TooltipPrimitive.Popup>
    </TooltipPositioner>
  );
}
