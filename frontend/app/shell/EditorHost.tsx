// Puts the canvas editor into the window, hands it to the application once mounted and turns its
// events into application state. The editor takes no input until start-up has settled (the reopen
// of the last document included).
import { createContext, useContext, useEffect, useRef, useState } from 'react';
import type { CanvasEditor } from '../../engine/web/editor';
import { attachInput } from '../../engine/web/input';
import { loadEngine } from '../../engine/web/loadEngine';
import { EditorOverlays } from '../../engine/view/EditorOverlays';
import { EditorStateStore } from '../../engine/web/react/editorState';
import { builtinFonts } from '../fonts/builtinFonts';
import { facesNamedIn } from '../fonts/faceNeeds';
import { loadFacesInTime } from '../fonts/setupFonts';
import { defaultKeymap } from '../keys/defaultKeymap';
import { useMenuStore } from '../menus';
import { useAppStateStore, useEditorStore, useSettingsStore } from '../stores';
import { styleStore } from '../styles';
import { bindEditor } from './editorBindings';
import { EditorInspector } from './EditorInspector';
import { hostClipboard } from './hostClipboard';
import { insertDroppedImage } from './imageDrop';
import { CommandContextMenu } from './menus/CommandMenus';
import { bindEditorTools } from './editorTools';
import { ToolPalette } from './palette/ToolPalette';
import { windowEditor } from './windowEditor';
import { selectedStyleReader } from './selectedStyles';
import { notify } from '../../ui/kit/notify';
import { afterFirstFrame } from '../startup/firstFrame';

// The editor's options in the window: no page elements over the canvas, the blank area around a
// fixed-size page in the slate colour.
// Pictures are kept up to 1600 pixels a side at full quality.
export const WINDOW_EDITOR_OPTIONS = {
  showDOM: false,
  showCreateConnectorController: false,
  blankColor: '$slate4',
  canvasColor: '$background',
  imageResize: { quality: 1, maxWidth: 1600, maxHeight: 1600 },
};

// Pasted shapes may be set in faces nothing has needed yet: they are fetched before the shapes
// are measured.
const pastedFaces = (objs: readonly unknown[]) =>
  loadFacesInTime(facesNamedIn(JSON.stringify(objs), builtinFonts));

export interface MountedEditor {
  editor: CanvasEditor;
  state: EditorStateStore;
}

const MountedEditorContext = createContext<MountedEditor | null>(null);

/** The mounted editor and its React state, or null until the engine has loaded. */
export const useMountedEditor = () => useContext(MountedEditorContext);

export function EditorHost() {
  const container = useRef<HTMLDivElement>(null);
  const [mounted, setMounted] = useState<MountedEditor | null>(null);
  const ready = useAppStateStore((s) => s.appReady);
  const contextMenu = useMenuStore((s) => s.menus.context) ?? [];

  useEffect(() => {
    const element = container.current;
    if (!element) return;
    let gone = false;
    let dispose = () => {};
    afterFirstFrame()
      .then(loadEngine)
      .then((engine) => {
        if (gone) return;
        const editor = engine.createEditor(element, {
          ...WINDOW_EDITOR_OPTIONS,
          clipboard: hostClipboard(),
          beforePaste: pastedFaces,
        });
        // The application's key table holds for every key it binds; the editor keeps the others.
        // Descriptors as written: the editor normalises them as it did its own.
        editor.keymap.remove(Object.keys(defaultKeymap));
        const input = attachInput(editor, editor.surface.screen, {
          onFileDrop: (drop) =>
            void insertDroppedImage(editor, drop).catch((error: unknown) => {
              console.error('Error handling file drop:', error);
              notify.error(error instanceof Error ? error.message : 'The dropped file could not be placed.');
            }),
        });
        const state = new EditorStateStore(editor);
        const selectedStyles = selectedStyleReader(editor);
        const binding = bindEditor(editor, {
          settings: useSettingsStore,
          editorStore: useEditorStore,
          selectedStyles,
          updateMenu: () => window.app?.updateMenu(),
          tick: () => window.app?.autoSaver.tick(),
          enabledChanged: () => state.changed(),
          styleProps: (type) => styleStore.getState().getStyleProps(type),
        });
        // The editor follows its own element: the sidebar opening, the window resizing and the
        // editor view being shown (from 0 × 0 while hidden) all resize it, and the observer's
        // callback runs after layout and before that frame is painted.
        const sizing = new ResizeObserver(() => editor.fit());
        sizing.observe(element);
        const tools = bindEditorTools(editor, useEditorStore.getState());
        dispose = () => {
          sizing.disconnect();
          input.dispose();
          tools.dispose();
          binding.dispose();
          state.dispose();
          editor.dispose();
        };
        editor.fit();
        windowEditor.set(editor, selectedStyles);
        setMounted({ editor, state });
        return window.app?.appReady(editor);
      })
      .catch((error: unknown) => console.error('Failed to initialize the app:', error));
    return () => {
      gone = true;
      windowEditor.set(null);
      setMounted(null);
      dispose();
    };
  }, []);

  return (
    <div className="relative h-full w-full" data-editor-ready={ready ? 'true' : 'false'} inert={!ready}>
      <MountedEditorContext.Provider value={mounted}>
        <CommandContextMenu menu={contextMenu}>
          <div
            ref={container}
            className="editor-host absolute inset-0 overflow-hidden"
            data-editor-mounted={mounted ? 'true' : 'false'}
          />
        </CommandContextMenu>
        {mounted && <EditorInspector />}
        <EditorOverlays editor={mounted?.editor ?? null} />
        <ToolPalette editor={() => mounted?.editor ?? null} />
      </MountedEditorContext.Provider>
    </div>
  );
}
