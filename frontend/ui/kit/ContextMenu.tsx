import { ContextMenu as ContextMenuPrimitive } from '@base-ui/react/context-menu';
import type { ComponentProps, ReactNode } from 'react';
import { CheckIcon, ChevronRightIcon } from '../icons/lineIcons';
import { mergeClassNames } from '../lib/classNames';
import {
  menuCheckboxItem,
  menuContent,
  menuItem,
  menuLabel,
  menuSeparator,
  menuShortcut,
  menuSubTrigger,
  popupMotion,
} from './popupStyles';

type WithClass<T> = Omit<T, 'className'> & { className?: string };
type PositionerProps = Pick<
  ComponentProps<typeof ContextMenuPrimitive.Positioner>,
  'side' | 'align' | 'sideOffset' | 'alignOffset'
>;

export function ContextMenu(props: ComponentProps<typeof ContextMenuPrimitive.Root>) {
  return <ContextMenuPrimitive.Root data-slot="context-menu" {...props} />;
}

export function ContextMenuPortal(props: ComponentProps<typeof ContextMenuPrimitive.Portal>) {
  return <ContextMenuPrimitive.Portal data-slot="context-menu-portal" {...props} />;
}

export function ContextMenuTrigger(props: ComponentProps<typeof ContextMenuPrimitive.Trigger>) {
  return <ContextMenuPrimitive.Trigger data-slot="context-menu-trigger" {...props} />;
}

export function ContextMenuContent({
  className,
  side,
  align,
  sideOffset = 0,
  alignOffset,
  ...props
}: WithClass<ComponentProps<typeof ContextMenuPrimitive.Popup>> & PositionerProps) {
  return (
    <ContextMenuPortal>
      <ContextMenuPrimitive.Positioner
        data-slot="context-menu-positioner"
        className="z-50"
        side={side}
        align={align}
        sideOffset={sideOffset}
        alignOffset={alignOffset}
      >
        <ContextMenuPrimitive.Popup
          data-slot="context-menu-content"
          className={mergeClassNames(
            menuContent,
            'max-h-[var(--available-height)] origin-[var(--transform-origin)]',
            popupMotion,
            className,
          )}
          {...props}
        />
      </ContextMenuPrimitive.Positioner>
    </ContextMenuPortal>
  );
}

export function ContextMenuGroup(props: ComponentProps<typeof ContextMenuPrimitive.Group>) {
  return <ContextMenuPrimitive.Group data-slot="context-menu-group" {...props} />;
}

export function ContextMenuItem({
  className,
  inset,
  variant = 'default',
  disabled,
  ...props
}: WithClass<ComponentProps<typeof ContextMenuPrimitive.Item>> & {
  inset?: boolean;
  variant?: 'default' | 'destructive';
}) {
  // A disabled item stays out of the primitive's item list, so the arrow keys pass over it.
  if (disabled) {
    return (
      <div
        role="menuitem"
        aria-disabled="true"
        data-disabled=""
        data-slot="context-menu-item"
        data-inset={inset ? '' : undefined}
        data-variant={variant}
        id={props.id}
        className={mergeClassNames(menuItem, className)}
      >
        {props.children as ReactNode}
      </div>
    );
  }
  return (
    <ContextMenuPrimitive.Item
      data-slot="context-menu-item"
      data-inset={inset ? '' : undefined}
      data-variant={variant}
      className={mergeClassNames(menuItem, className)}
      {...props}
    />
  );
}

export function ContextMenuCheckboxItem({
  className,
  children,
  ...props
}: WithClass<ComponentProps<typeof ContextMenuPrimitive.CheckboxItem>>) {
  return (
    <ContextMenuPrimitive.CheckboxItem
      data-slot="context-menu-checkbox-item"
      className={mergeClassNames(menuCheckboxItem, className)}
      {...props}
    >
      <span className="pointer-events-none absolute left-2 flex size-3.5 items-center justify-center">
        <ContextMenuPrimitive.CheckboxItemIndicator>
          <CheckIcon className="size-4" />
        </ContextMenuPrimitive.CheckboxItemIndicator>
      </span>
      {children}
    </ContextMenuPrimitive.CheckboxItem>
  );
}

// A plain heading row: the primitive's group label throws outside a group, where headings usually stand.
export function ContextMenuLabel({
  className,
  inset,
  ...props
}: ComponentProps<'div'> & { inset?: boolean }) {
  return (
    <div
      data-slot="context-menu-label"
      data-inset={inset ? '' : undefined}
      className={mergeClassNames(menuLabel, className)}
      {...props}
    />
  );
}

export function ContextMenuSeparator({
  className,
  ...props
}: WithClass<ComponentProps<typeof ContextMenuPrimitive.Separator>>) {
  return (
    <ContextMenuPrimitive.Separator
      data-slot="context-menu-separator"
      className={mergeClassNames(menuSeparator, className)}
      {...props}
    />
  );
}

export function ContextMenuShortcut({ className, ...props }: ComponentProps<'span'>) {
  return (
    <span data-slot="context-menu-shortcut" className={mergeClassNames(menuShortcut, className)} {...props} />
  );
}

export function ContextMenuSub(props: ComponentProps<typeof ContextMenuPrimitive.SubmenuRoot>) {
  return <ContextMenuPrimitive.SubmenuRoot data-slot="context-menu-sub" {...props} />;
}

export function ContextMenuSubTrigger({
  className,
  inset,
  children,
  ...props
}: WithClass<ComponentProps<typeof ContextMenuPrimitive.SubmenuTrigger>> & { inset?: boolean }) {
  return (
    <ContextMenuPrimitive.SubmenuTrigger
      data-slot="context-menu-sub-trigger"
      data-inset={inset ? '' : undefined}
      className={mergeClassNames(menuSubTrigger, className)}
      {...props}
    >
      {children}
      <ChevronRightIcon className="ml-auto size-4" />
    </ContextMenuPrimitive.SubmenuTrigger>
  );
}

export function ContextMenuSubContent({
  className,
  side = 'right',
  align = 'start',
  sideOffset = 0,
  alignOffset = -4,
  ...props
}: WithClass<ComponentProps<typeof ContextMenuPrimitive.Popup>> & PositionerProps) {
  return (
    <ContextMenuPrimitive.Portal>
      <ContextMenuPrimitive.Positioner
        className="z-50"
        side={side}
        align={align}
        sideOffset={sideOffset}
        alignOffset={alignOffset}
      >
        <ContextMenuPrimitive.Popup
          data-slot="context-menu-sub-content"
          className={mergeClassNames(
            menuContent,
            'origin-[var(--transform-origin)] shadow-lg',
            popupMotion,
            className,
          )}
          {...props}
        />
      </ContextMenuPrimitive.Positioner>
    </ContextMenuPrimitive.Portal>
  );
}
