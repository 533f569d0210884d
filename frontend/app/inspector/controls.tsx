// The inspector's small controls: toggles named by their title, popover trigger buttons and rows.
import type { ComponentProps, ReactNode } from 'react';
import { Button } from '../../ui/kit/Button';
import { Toggle } from '../../ui/kit/Toggle';
import { mergeClassNames } from '../../ui/lib/classNames';

export function SectionRow({ children, name }: { children: ReactNode; name: string }) {
  return (
    <div data-section={name} className="flex flex-wrap items-center gap-0.5">
      {children}
    </div>
  );
}

type StyleToggleProps = {
  title: string;
  /** The accessible name when it must hold visible text besides the title. */
  label?: string;
  pressed: boolean;
  /** Called on every click, whether or not the toggle was pressed. */
  onClick: () => void;
  children: ReactNode;
  className?: string;
};

/** A small toggle; its title is its name and its tooltip. */
export function StyleToggle({ title, label, pressed, onClick, children, className }: StyleToggleProps) {
  return (
    <Toggle
      size="sm"
      title={title}
      aria-label={label ?? title}
      pressed={pressed}
      onPressedChange={() => onClick()}
      className={mergeClassNames('size-8 min-w-8 p-0', className)}
    >
      {children}
    </Toggle>
  );
}

/** A toggle that applies its value only when a click presses it; a click on the pressed one does nothing. */
export function PressOnlyToggle({ onClick, pressed, ...props }: StyleToggleProps) {
  return <StyleToggle {...props} pressed={pressed} onClick={() => !pressed && onClick()} />;
}

/** The ghost icon button that opens a popover or runs a command. */
export function IconButton({
  className,
  title,
  ...props
}: ComponentProps<typeof Button> & { title: string }) {
  return (
    <Button
      variant="ghost"
      size="icon-sm"
      title={title}
      aria-label={title}
      className={mergeClassNames('size-8', className)}
      {...props}
    />
  );
}
