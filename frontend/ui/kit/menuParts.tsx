// The parts context menus and dropdown menus share: both are the same menu primitive under a
// different root, so items, headings, separators, shortcuts and sub-menus are made once here and
// named per menu kind (the slot names tell the two apart in the page).
import { Menu as MenuPrimitive } from '@base-ui/react/menu';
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

export type WithClass<T> = Omit<T, 'className'> & { className?: string };
export type MenuPositionerProps = Pick<
  ComponentProps<typeof MenuPrimitive.Positioner>,
  'side' | 'align' | 'sideOffset' | 'alignOffset'
>;
export type MenuPopupProps = WithClass<ComponentProps<typeof MenuPrimitive.Popup>> & MenuPositionerProps;
type ItemProps = WithClass<ComponentProps<typeof MenuPrimitive.Item>> & {
  inset?: boolean;
  variant?: 'default' | 'destructive';
};

export const menuPopupClass = (className?: string) =>
  mergeClassNames(
    menuContent,
    'max-h-[var(--available-height)] origin-[var(--transform-origin)]',
    popupMotion,
    className,
  );

export function createMenuParts(slot: 'context-menu' | 'dropdown-menu') {
  function Item({ className, inset, variant = 'default', disabled, ...props }: ItemProps) {
    // A disabled item stays out of the primitive's item list, so the arrow keys pass over it.
    if (disabled) {
      // Data attributes stay, so the page can still tell which item this is.
      const data = Object.fromEntries(Object.entries(props).filter(([key]) => key.startsWith('data-')));
      return (
        <div
          {...data}
          role="menuitem"
          aria-disabled="true"
          data-disabled=""
          data-slot={`${slot}-item`}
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
      <MenuPrimitive.Item
        data-slot={`${slot}-item`}
        data-inset={inset ? '' : undefined}
        data-variant={variant}
        className={mergeClassNames(menuItem, className)}
        {...props}
      />
    );
  }

  function CheckboxItem({
    className,
    children,
    ...props
  }: WithClass<ComponentProps<typeof MenuPrimitive.CheckboxItem>>) {
    return (
      <MenuPrimitive.CheckboxItem
        data-slot={`${slot}-checkbox-item`}
        className={mergeClassNames(menuCheckboxItem, className)}
        {...props}
      >
        <span className="pointer-events-none absolute left-2 flex size-3.5 items-center justify-center">
          <MenuPrimitive.CheckboxItemIndicator>
            <CheckIcon className="size-4" />
          </MenuPrimitive.CheckboxItemIndicator>
        </span>
        {children}
      </MenuPrimitive.CheckboxItem>
    );
  }

  // A plain heading row: the primitive's group label throws outside a group, where headings
  // usually stand.
  function Label({ className, inset, ...props }: ComponentProps<'div'> & { inset?: boolean }) {
    return (
      <div
        data-slot={`${slot}-label`}
        data-inset={inset ? '' : undefined}
        className={mergeClassNames(menuLabel, className)}
        {...props}
      />
    );
  }

  function MenuSeparator({ className, ...props }: WithClass<ComponentProps<typeof MenuPrimitive.Separator>>) {
    return (
      <MenuPrimitive.Separator
        data-slot={`${slot}-separator`}
        className={mergeClassNames(menuSeparator, className)}
        {...props}
      />
    );
  }

  function Shortcut({ className, ...props }: ComponentProps<'span'>) {
    return (
      <span data-slot={`${slot}-shortcut`} className={mergeClassNames(menuShortcut, className)} {...props} />
    );
  }

  function Sub(props: ComponentProps<typeof MenuPrimitive.SubmenuRoot>) {
    return <MenuPrimitive.SubmenuRoot data-slot={`${slot}-sub`} {...props} />;
  }

  function SubTrigger({
    className,
    inset,
    children,
    ...props
  }: WithClass<ComponentProps<typeof MenuPrimitive.SubmenuTrigger>> & { inset?: boolean }) {
    return (
      <MenuPrimitive.SubmenuTrigger
        data-slot={`${slot}-sub-trigger`}
        data-inset={inset ? '' : undefined}
        className={mergeClassNames(menuSubTrigger, className)}
        {...props}
      >
        {children}
        <ChevronRightIcon className="ml-auto size-4" />
      </MenuPrimitive.SubmenuTrigger>
    );
  }

  function SubContent({
    className,
    side = 'right',
    align = 'start',
    sideOffset = 0,
    alignOffset = -4,
    ...props
  }: MenuPopupProps) {
    return (
      <MenuPrimitive.Portal>
        <MenuPrimitive.Positioner
          className="z-50"
          side={side}
          align={align}
          sideOffset={sideOffset}
          alignOffset={alignOffset}
        >
          <MenuPrimitive.Popup
            data-slot={`${slot}-sub-content`}
            className={mergeClassNames(
              menuContent,
              'origin-[var(--transform-origin)] shadow-lg',
              popupMotion,
              className,
            )}
            {...props}
          />
        </MenuPrimitive.Positioner>
      </MenuPrimitive.Portal>
    );
  }

  function Group(props: ComponentProps<typeof MenuPrimitive.Group>) {
    return <MenuPrimitive.Group data-slot={`${slot}-group`} {...props} />;
  }

  return {
    Item,
    CheckboxItem,
    Label,
    Separator: MenuSeparator,
    Shortcut,
    Sub,
    SubTrigger,
    SubContent,
    Group,
  };
}
