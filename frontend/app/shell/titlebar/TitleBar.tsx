// The window's own title bar: free space drags the window and a double-click maximises it; on
// platforms whose window has no buttons of its own, it ends with minimise, maximise and close.
import { useMemo, type ComponentProps, type MouseEvent, type ReactNode } from 'react';
import { minimizeWindow, startDragging, toggleMaximize } from '../../host/window';
import { useAppStateStore, useSettingsStore } from '../../stores';
import { Button } from '../../../ui/kit/Button';
import { Separator } from '../../../ui/kit/Separator';
import { MaximizeIcon, MinusIcon, OpenSidebarIcon, XIcon } from '../../../ui/icons';
import { mergeClassNames } from '../../../ui/lib/classNames';
import { useSidebar } from '../../../ui/sidebar';
import { createDragGesture } from './dragGesture';
import { runCommand } from '../runCommand';

export type TitleBarProps = Omit<ComponentProps<'div'>, 'children'> & {
  children?: ReactNode;
  rightArea?: ReactNode;
  // Let presses in the left (right) part reach the drag region.
  propagateEvents?: boolean;
  rightAreaPropagateEvents?: boolean;
};

const stopPress = (event: MouseEvent) => event.stopPropagation();

function logged(action: () => Promise<unknown>, what: string) {
  return () => void action().catch((error: unknown) => console.error(`Failed to ${what}`, error));
}

// Buttons of the bar never start a window drag.
export function BarButton({ onMouseDown, ...props }: ComponentProps<typeof Button>) {
  return (
    <Button
      variant="ghost"
      size="icon-sm"
      onMouseDown={(event) => {
        stopPress(event);
        onMouseDown?.(event);
      }}
      onDoubleClick={stopPress}
      {...props}
    />
  );
}

function WindowButtons() {
  return (
    <div className="flex items-center" data-slot="window-buttons">
      <Separator orientation="vertical" className="mx-2 h-6!" />
      <BarButton
        title="Minimize"
        aria-label="Minimize"
        onClick={logged(minimizeWindow, 'minimize the window')}
      >
        <MinusIcon className="size-4" strokeWidth={1.5} />
      </BarButton>
      <BarButton
        title="Maximize"
        aria-label="Maximize"
        onClick={logged(toggleMaximize, 'maximize the window')}
      >
        <MaximizeIcon className="size-4" strokeWidth={1.5} />
      </BarButton>
      <BarButton title="Close" aria-label="Close" onClick={() => runCommand('file:quit')}>
        <XIcon className="size-4" strokeWidth={1.5} />
      </BarButton>
    </div>
  );
}

export function TitleBar({
  children,
  rightArea,
  propagateEvents = false,
  rightAreaPropagateEvents = false,
  className,
  ...props
}: TitleBarProps) {
  const platform = useAppStateStore((s) => s.platform);
  const showSidebar = useSettingsStore((s) => s.showSidebar);
  const gesture = useMemo(() => createDragGesture({ startDragging }), []);
  // On a narrow window the sidebar is a sheet the button opens; on a wide one it is the setting.
  const { isMobile, setOpenMobile } = useSidebar();
  const darwin = platform === 'darwin';
  const leftSpace = !showSidebar && darwin ? 'pl-[88px]' : 'pl-4';

  return (
    <div
      data-slot="title-bar"
      className={mergeClassNames('flex h-12 w-full items-center select-none', className)}
      onMouseDown={(event) => {
        if (event.button === 0) gesture.press(event.screenX, event.screenY);
      }}
      onMouseMove={(event) => gesture.move(event.screenX, event.screenY, (event.buttons & 1) === 1)}
      onMouseUp={() => gesture.release()}
      onDoubleClick={(event) => {
        if (event.button === 0) logged(toggleMaximize, 'maximize the window')();
      }}
      {...props}
    >
      <div
        className={mergeClassNames(
          'flex min-w-0 flex-1 items-center gap-2',
          leftSpace,
          darwin ? 'pr-4' : 'pr-0',
        )}
      >
        {(!showSidebar || isMobile) && (
          <BarButton
            title="Open Sidebar"
            aria-label="Open Sidebar"
            onClick={() => (isMobile ? setOpenMobile(true) : runCommand('view:toggle-sidebar'))}
          >
            <OpenSidebarIcon className="size-4" />
          </BarButton>
        )}
        <div
          data-slot="title-bar-left"
          className="flex min-w-0 items-center gap-2"
          onMouseDown={propagateEvents ? undefined : stopPress}
          onDoubleClick={propagateEvents ? undefined : stopPress}
        >
          {children}
        </div>
        <div className="flex-1" />
        <div
          data-slot="title-bar-right"
          className="flex items-center gap-2"
          onMouseDown={rightAreaPropagateEvents ? undefined : stopPress}
          onDoubleClick={rightAreaPropagateEvents ? undefined : stopPress}
        >
          {rightArea}
        </div>
      </div>
      {!darwin && <WindowButtons />}
    </div>
  );
}
