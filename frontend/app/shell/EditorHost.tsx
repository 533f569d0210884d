// Puts the editor into the window, hands it to the application once mounted and turns its events
// into application state. The editor takes no input until start-up has settled (the reopen of the
// last document included).
import { useEffect, useRef } from 'react';
import { useMenuStore } from '../menus';
import { useAppStateStore, useEditorStore } from '../stores';
import { DEFAULT_TOOL, mountEditorSurface, type EditorSurface } from './editorSurface';
import { CommandContextMenu } from './menus/CommandMenus';
import { ToolPalette } from './palette/ToolPalette';

export function EditorHost() {
  const container = useRef<HTMLDivElement>(null);
  const editor = useRef<EditorSurface | null>(null);
  const ready = useAppStateStore((s) => s.appReady);
  const contextMenu = useMenuStore((s) => s.menus.context) ?? [];

  useEffect(() => {
    const element = container.current;
    if (!element) return;
    const store = useEditorStore.getState();
    const mounted = mountEditorSurface(element, {
      onActiveHandlerChange: (id) => store.setActiveHandler(id),
      onActiveHandlerLockChange: (locked) => {
        store.setActiveHandlerLock(locked);
        mounted.focus();
      },
    });
    editor.current = mounted;
    mounted.activateDefaultHandler();
    window.app
      ?.appReady(mounted)
      .catch((error: unknown) => console.error('Failed to initialize the app:', error));
    return () => {
      editor.current = null;
      mounted.dispose();
    };
  }, []);

  return (
    <div className="relative h-full w-full" data-editor-ready={ready ? 'true' : 'false'} inert={!ready}>
      <CommandContextMenu menu={contextMenu}>
        <div
          ref={container}
          className="editor-host absolute inset-0 overflow-hidden"
          data-default-tool={DEFAULT_TOOL}
        />
      </CommandContextMenu>
      <ToolPalette editor={() => editor.current} />
    </div>
  );
}
