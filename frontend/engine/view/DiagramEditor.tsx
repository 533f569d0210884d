// The canvas editor with what it shows over its surface: the in-place text and frame-name editors
// and the floating toolbar, each given the editor once it exists.
import type { Editor as RichEditor } from '@tiptap/react';
import { useState, type ReactNode } from 'react';

import type { CanvasEditor } from '../web/editor';
import { DiagramEditorCore, type DiagramEditorCoreProps } from './DiagramEditorCore';
import { EditorOverlays } from './EditorOverlays';
import { FloatingToolbar } from './FloatingToolbar';

export interface DiagramEditorProps extends DiagramEditorCoreProps {
  textInplaceEditorToolbar?: ReactNode;
  floatingToolbar?: ReactNode;
  floatingToolbarDistance?: number;
  onTextInplaceEditorMount?: (richEditor: RichEditor) => void;
  onTextInplaceEditorOpen?: (shapeId: string) => void;
  onFloatingToolbarMove?: (below: boolean) => void;
  onFrameNameInplaceEditorOpen?: (frameId: string) => void;
}

export function DiagramEditor({
  onMount,
  textInplaceEditorToolbar,
  floatingToolbar,
  floatingToolbarDistance,
  onTextInplaceEditorMount,
  onTextInplaceEditorOpen,
  onFloatingToolbarMove,
  onFrameNameInplaceEditorOpen,
  ...coreProps
}: DiagramEditorProps) {
  const [editor, setEditor] = useState<CanvasEditor | null>(null);
  return (
    <DiagramEditorCore
      {...coreProps}
      onMount={(made) => {
        setEditor(made);
        onMount?.(made);
      }}
    >
      <EditorOverlays
        editor={editor}
        textInplaceEditorToolbar={textInplaceEditorToolbar}
        onTextInplaceEditorMount={onTextInplaceEditorMount}
        onTextInplaceEditorOpen={onTextInplaceEditorOpen}
        onFrameNameInplaceEditorOpen={onFrameNameInplaceEditorOpen}
      />
      <FloatingToolbar
        editor={editor}
        toolbar={floatingToolbar}
        distance={floatingToolbarDistance}
        onMove={onFloatingToolbarMove}
      />
    </DiagramEditorCore>
  );
}
