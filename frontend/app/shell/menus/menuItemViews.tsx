// Menu items drawn from the menu tables, for context menus and dropdown menus alike: the two kinds
// differ only in the kit parts they use and in what a dropdown adds (headings, the outward-link
// mark).
import type { MouseEvent, ReactNode } from 'react';
import * as kit from '../../../ui/kit';
import { ExternalLinkIcon } from '../../../ui/icons';
import type { MenuItem } from '../../menus';

export type MenuClick = (id: string, command: string, args: Record<string, unknown>) => void;
export type MenuKind = 'context' | 'dropdown';

const PARTS = {
  context: {
    Sub: kit.ContextMenuSub,
    SubTrigger: kit.ContextMenuSubTrigger,
    SubContent: kit.ContextMenuSubContent,
    Separator: kit.ContextMenuSeparator,
    CheckboxItem: kit.ContextMenuCheckboxItem,
    Item: kit.ContextMenuItem,
    Label: kit.ContextMenuLabel,
    Shortcut: kit.ContextMenuShortcut,
  },
  dropdown: {
    Sub: kit.DropdownMenuSub,
    SubTrigger: kit.DropdownMenuSubTrigger,
    SubContent: kit.DropdownMenuSubContent,
    Separator: kit.DropdownMenuSeparator,
    CheckboxItem: kit.DropdownMenuCheckboxItem,
    Item: kit.DropdownMenuItem,
    Label: kit.DropdownMenuLabel,
    Shortcut: kit.DropdownMenuShortcut,
  },
} as const;

// The attributes a click reads back: the item's id, command and arguments.
function dataAttributes(item: MenuItem) {
  return {
    'data-id': item.id,
    'data-command': item.command,
    'data-command-args':
      item['command-args'] === undefined ? undefined : JSON.stringify(item['command-args']),
  };
}

// Reads the clicked item's attributes and hands them to `onClick`.
export function handleMenuClick(event: MouseEvent<HTMLElement>, onClick: MenuClick): void {
  const element = event.currentTarget;
  const id = element.getAttribute('data-id') ?? '';
  const command = element.getAttribute('data-command') ?? '';
  const argsText = element.getAttribute('data-command-args');
  const args = argsText ? (JSON.parse(argsText) as Record<string, unknown>) : {};
  onClick(id, command, args);
}

export function MenuItemView({
  item,
  kind,
  onClick,
}: {
  item: MenuItem;
  kind: MenuKind;
  onClick: MenuClick;
}): ReactNode {
  const parts = PARTS[kind];
  const click = (event: MouseEvent<HTMLElement>) => handleMenuClick(event, onClick);
  if (Array.isArray(item.submenu)) {
    return (
      <parts.Sub>
        <parts.SubTrigger inset={kind === 'dropdown' ? item.inset : undefined}>{item.label}</parts.SubTrigger>
        <parts.SubContent>
          {item.submenu.map((child, index) => (
            <MenuItemView key={child.id ?? index} item={child} kind={kind} onClick={onClick} />
          ))}
        </parts.SubContent>
      </parts.Sub>
    );
  }
  if (item.type === 'separator') return <parts.Separator className="my-1.5" />;
  if (item.type === 'label' && kind === 'dropdown')
    return <parts.Label inset={item.inset}>{item.label}</parts.Label>;
  const shortcut = item.subtext ? (
    <parts.Shortcut>{item.subtext}</parts.Shortcut>
  ) : kind === 'dropdown' && item.external ? (
    <parts.Shortcut data-external="">
      <ExternalLinkIcon className="size-3.5" strokeWidth={1.5} />
    </parts.Shortcut>
  ) : null;
  if (item.type === 'checkbox') {
    return (
      <parts.CheckboxItem
        {...dataAttributes(item)}
        className="py-1 pr-3 pl-6 text-[13px]"
        onClick={click}
        disabled={item.enabled !== true}
        checked={item.checked === true}
      >
        {item.label}
        {shortcut}
      </parts.CheckboxItem>
    );
  }
  return (
    <parts.Item
      {...dataAttributes(item)}
      className={item.inset ? 'py-1 pr-3 pl-6 text-[13px] data-[inset]:pl-6' : 'px-3 py-1 text-[13px]'}
      inset={item.inset}
      onClick={click}
      disabled={item.enabled !== true}
    >
      {item.label}
      {shortcut}
    </parts.Item>
  );
}
