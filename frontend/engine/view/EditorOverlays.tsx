// What the editor shows over its drawing surface: the in-place text and frame-name editors. Placed in an element
// whose left-top corner is the surface's.
import type { Editor as RichEditor } from '@tiptap/react';
import type { ReactNode } from 'react';

import type { CanvasEditor } from '../web/editor';
import { FrameNameInplaceEditor } from './FrameNameInplaceEditor';
import { TextInplaceEditor } from './TextInplaceEditor';

export interface EditorOverlaysProps {
  editor: CanvasEditor | null;
  textInplaceEditorToolbar?: ReactNode;
  onTextInplaceEditorMount?: (richEditor: RichEditor) => void;
  onTextInplaceEditorOpen?: (shapeId: string) => void;
  onFrameNameInplaceEditorOpen?: (frameId: string) => void;
}

export function EditorOverlays(props: EditorOverlaysProps) {
  return (
    <>
      <TextInplaceEditor
        editor={props.editor}
        toolbar={props.textInplaceEditorToolbar}
        onMount={props.onTextInplaceEditorMount}
        onOpen={props.onTextInplaceEditorOpen}
      />
      <FrameNameInplaceEditor editor={props.editor} onOpen={props.onFrameNameInplaceEditorOpen} />
    </>
  );
}
