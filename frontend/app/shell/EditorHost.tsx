// Puts the editor into the window, hands it to the application once mounted and turns its events
// into application state. The editor takes no input until start-up has settled (the reopen of the
// last document included).
import { useEffect, useRef } from 'react';
import { loadEngine } from '../../engine/web/loadEngine';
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
    let mounted: EditorSurface | null = null;
    let gone = false;
    loadEngine()
      .then((engine) => {
        if (gone) return;
        const surface = mountEditorSurface(
          element,
          {
            onActiveHandlerChange: (id) => store.setActiveHandler(id),
            onActiveHandlerLockChange: (locked) => {
              store.setActiveHandlerLock(locked);
              surface.focus();
            },
          },
          engine,
        );
        mounted = surface;
        editor.current = surface;
        surface.activateDefaultHandler();
        return window.app?.appReady(surface);
      })
      .catch((error: unknown) => console.error('Failed to initialize the app:', error));
    return () => {
      gone = true;
      editor.current = null;
      mounted?.dispose();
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
