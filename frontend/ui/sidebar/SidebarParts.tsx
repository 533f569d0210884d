import { mergeProps } from '@base-ui/react/merge-props';
import { useRender } from '@base-ui/react/use-render';
import { cva, type VariantProps } from 'class-variance-authority';
import type { ComponentProps, ReactNode } from 'react';
import { Button } from '../kit/Button';
import { Tooltip, TooltipContent, TooltipTrigger } from '../kit/Tooltip';
import { PanelLeftIcon } from '../icons/lineIcons';
import { mergeClassNames } from '../lib/classNames';
import { useSidebar } from './SidebarContext';

// data-* keys are not in the element prop types useRender checks, but pass straight through.
function dataAttributes(slot: string, role: string): object {
  return { 'data-slot': slot, 'data-sidebar': role };
}

function part(slot: string, role: string, classes: string) {
  return function SidebarPart({ className, ...props }: ComponentProps<'div'>) {
    return (
      <div data-slot={slot} data-sidebar={role} className={mergeClassNames(classes, className)} {...props} />
    );
  };
}

export const SidebarHeader = part('sidebar-header', 'header', 'flex flex-col gap-2 p-2');
export const SidebarFooter = part('sidebar-footer', 'footer', 'flex flex-col gap-2 p-2');
export const SidebarContent = part(
  'sidebar-content',
  'content',
  'flex min-h-0 flex-1 flex-col gap-2 overflow-auto group-data-[collapsible=icon]:overflow-hidden',
);
export const SidebarGroup = part('sidebar-group', 'group', 'relative flex w-full min-w-0 flex-col p-2');
export const SidebarGroupContent = part('sidebar-group-content', 'group-content', 'w-full text-sm');

export function SidebarMenu({ className, ...props }: ComponentProps<'ul'>) {
  return (
    <ul
      data-slot="sidebar-menu"
      data-sidebar="menu"
      className={mergeClassNames('m-0 flex w-full min-w-0 list-none flex-col gap-1 p-0', className)}
      {...props}
    />
  );
}

export function SidebarMenuItem({ className, ...props }: ComponentProps<'li'>) {
  return (
    <li
      data-slot="sidebar-menu-item"
      data-sidebar="menu-item"
      className={mergeClassNames('group/menu-item relative', className)}
      {...props}
    />
  );
}

export function SidebarGroupLabel({ className, render, ...props }: useRender.ComponentProps<'div'>) {
  return useRender({
    defaultTagName: 'div',
    render,
    props: mergeProps<'div'>(
      {
        ...dataAttributes('sidebar-group-label', 'group-label'),
        className: mergeClassNames(
          'flex h-8 shrink-0 items-center rounded-md px-2 text-xs font-medium text-sidebar-foreground/70 outline-hidden ring-sidebar-ring transition-[margin,opacity] duration-200 ease-linear focus-visible:ring-2 [&>svg]:size-4 [&>svg]:shrink-0',
          'group-data-[collapsible=icon]:-mt-8 group-data-[collapsible=icon]:opacity-0',
          className,
        ),
      },
      props,
    ),
  });
}

export function SidebarGroupAction({ className, render, ...props }: useRender.ComponentProps<'button'>) {
  return useRender({
    defaultTagName: 'button',
    render,
    props: mergeProps<'button'>(
      {
        ...dataAttributes('sidebar-group-action', 'group-action'),
        className: mergeClassNames(
          'absolute top-3.5 right-3 flex aspect-square w-5 items-center justify-center rounded-md p-0 text-sidebar-foreground ring-sidebar-ring outline-hidden transition-transform hover:bg-sidebar-accent hover:text-sidebar-accent-foreground focus-visible:ring-2 [&>svg]:size-4 [&>svg]:shrink-0',
          'after:absolute after:-inset-2 md:after:hidden',
          'group-data-[collapsible=icon]:hidden',
          className,
        ),
      },
      props,
    ),
  });
}

export const sidebarMenuButtonVariants = cva(
  'peer/menu-button flex w-full items-center gap-2 overflow-hidden rounded-md p-2 text-left text-sm ring-sidebar-ring outline-hidden transition-[width,height,padding] group-has-data-[sidebar=menu-action]/menu-item:pr-8 group-data-[collapsible=icon]:size-8! group-data-[collapsible=icon]:p-2! hover:bg-sidebar-accent hover:text-sidebar-accent-foreground focus-visible:ring-2 active:bg-sidebar-accent active:text-sidebar-accent-foreground disabled:pointer-events-none disabled:opacity-50 aria-disabled:pointer-events-none aria-disabled:opacity-50 data-[active=true]:bg-sidebar-accent data-[active=true]:font-medium data-[active=true]:text-sidebar-accent-foreground [&>span:last-child]:truncate [&>svg]:size-4 [&>svg]:shrink-0',
  {
    variants: {
      variant: {
        default: '',
        outline:
          'bg-background shadow-[0_0_0_1px_var(--sidebar-border)] hover:bg-sidebar-accent hover:text-sidebar-accent-foreground hover:shadow-[0_0_0_1px_var(--sidebar-accent)]',
      },
      size: {
        default: 'h-8 text-sm',
        sm: 'h-7 text-xs',
        lg: 'h-12 text-sm group-data-[collapsible=icon]:p-0!',
      },
    },
    defaultVariants: { variant: 'default', size: 'default' },
  },
);

export type SidebarMenuButtonProps = useRender.ComponentProps<'button'> &
  VariantProps<typeof sidebarMenuButtonVariants> & {
    isActive?: boolean;
    tooltip?: ReactNode | ComponentProps<typeof TooltipContent>;
  };

export function SidebarMenuButton({
  render,
  isActive = false,
  variant = 'default',
  size = 'default',
  tooltip,
  className,
  ...props
}: SidebarMenuButtonProps) {
  const { isMobile, state } = useSidebar();
  const button = useRender({
    defaultTagName: 'button',
    render,
    props: mergeProps<'button'>(
      {
        className: mergeClassNames(sidebarMenuButtonVariants({ variant, size }), className),
        ...dataAttributes('sidebar-menu-button', 'menu-button'),
        ...({ 'data-size': size ?? 'default', 'data-active': isActive } as object),
      },
      props,
    ),
  });

  if (!tooltip) return button;
  const contentProps =
    typeof tooltip === 'object' && tooltip !== null && !isReactElementLike(tooltip)
      ? (tooltip as ComponentProps<typeof TooltipContent>)
      : { children: tooltip as ReactNode };

  return (
    <Tooltip>
      <TooltipTrigger render={button} />
      <TooltipContent
        side="right"
        align="center"
        hidden={state !== 'collapsed' || isMobile}
        {...contentProps}
      />
    </Tooltip>
  );
}

function isReactElementLike(value: object): boolean {
  return '$$typeof' in value || Array.isArray(value);
}

/** A ghost icon button that opens and closes the sidebar. */
export function SidebarTrigger({ className, onClick, ...props }: ComponentProps<typeof Button>) {
  const { toggleSidebar } = useSidebar();
  return (
    <Button
      data-sidebar="trigger"
      data-slot="sidebar-trigger"
      variant="ghost"
      size="icon"
      className={mergeClassNames('size-7', className)}
      onClick={(event) => {
        onClick?.(event);
        toggleSidebar();
      }}
      {...props}
    >
      <PanelLeftIcon />
      <span className="sr-only">Toggle Sidebar</span>
    </Button>
  );
}

export function SidebarSeparator({ className, ...props }: ComponentProps<'div'>) {
  return (
    <div
      role="separator"
      data-slot="sidebar-separator"
      data-sidebar="separator"
      className={mergeClassNames('mx-2 h-px w-auto bg-sidebar-border', className)}
      {...props}
    />
  );
}
