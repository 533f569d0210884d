// Context and dropdown menus that run the commands their items name.
import { useEffect, useState, type ReactElement, type ReactNode } from 'react';
import {
  ContextMenu,
  ContextMenuContent,
  ContextMenuTrigger,
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuTrigger,
} from '../../../ui/kit';
import type { MenuItem } from '../../menus';
import { runCommand } from '../runCommand';
import { MenuItemView, type MenuClick } from './menuItemViews';

// Without an onClick of its own a menu runs the item's command after the menu has closed.
const runItem: MenuClick = (_id, command, args) => {
  if (command) runCommand(command, args);
};

function isTextEntry(element: Element | null): boolean {
  if (!element) return false;
  return (
    element.tagName === 'INPUT' ||
    element.tagName === 'TEXTAREA' ||
    (element as HTMLElement).isContentEditable
  );
}

// Off while the focus is in a text field, so the field's own menu keys work; on again as soon as
// the focus is elsewhere (or nowhere).
function useTextFocus(): boolean {
  const [inText, setInText] = useState(() => isTextEntry(document.activeElement));
  useEffect(() => {
    const update = () => setInText(isTextEntry(document.activeElement));
    // On focusout the next element has not taken the focus yet.
    let timer: ReturnType<typeof setTimeout> | undefined;
    const later = () => {
      clearTimeout(timer);
      timer = setTimeout(update, 0);
    };
    document.addEventListener('focusin', update);
    document.addEventListener('focusout', later);
    return () => {
      clearTimeout(timer);
      document.removeEventListener('focusin', update);
      document.removeEventListener('focusout', later);
    };
  }, []);
  return inText;
}

export interface CommandContextMenuProps {
  menu: readonly MenuItem[];
  className?: string;
  children: ReactNode;
  onClick?: MenuClick;
  onOpenChange?: (open: boolean) => void;
}

export function CommandContextMenu({
  menu,
  className,
  children,
  onClick,
  onOpenChange,
}: CommandContextMenuProps) {
  const disabled = useTextFocus();
  return (
    <ContextMenu disabled={disabled} onOpenChange={onOpenChange}>
      <ContextMenuTrigger className="contents">{children}</ContextMenuTrigger>
      <ContextMenuContent className={['p-1.5 shadow-lg', className].filter(Boolean).join(' ')}>
        {menu.map((item, index) => (
          <MenuItemView
            key={item.id ?? `separator-${index}`}
            item={item}
            kind="context"
            onClick={onClick ?? runItem}
          />
        ))}
      </ContextMenuContent>
    </ContextMenu>
  );
}

export interface CommandDropdownMenuProps {
  menu: readonly MenuItem[];
  className?: string;
  children?: ReactNode;
  align?: 'start' | 'center' | 'end';
  sideOffset?: number;
  // The trigger's element; the children go inside it.
  render: ReactElement;
  open?: boolean;
  onClick?: MenuClick;
  onOpenChange?: (open: boolean) => void;
}

export function CommandDropdownMenu({
  menu,
  className,
  children,
  align = 'start',
  sideOffset = 10,
  render,
  open,
  onClick,
  onOpenChange,
}: CommandDropdownMenuProps) {
  return (
    <DropdownMenu {...(open === undefined ? {} : { open })} onOpenChange={onOpenChange}>
      <DropdownMenuTrigger render={render}>{children}</DropdownMenuTrigger>
      <DropdownMenuContent
        align={align}
        sideOffset={sideOffset}
        className={['p-1.5 shadow-lg', className].filter(Boolean).join(' ')}
      >
        {menu.map((item, index) => (
          <MenuItemView
            key={item.id ?? `separator-${index}`}
            item={item}
            kind="dropdown"
            onClick={onClick ?? runItem}
          />
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
