// The rich-text editing element of the in-place text editor, styled like the text on the canvas.
import { EditorContent, type Editor } from '@tiptap/react';
import type { CSSProperties } from 'react';

import type { FlexAlignment } from './placement';

export interface RichTextEditorComponentProps {
  editor: Editor | null;
  fontFamily: string;
  fontSize: number;
  fontWeight: number;
  color: string;
  lineHeight: number;
  textHeight: number;
  paragraphSpacing: number;
  alignItems: FlexAlignment;
}

function styleSheet(alignItems: FlexAlignment, paragraphSpacing: number): string {
  const spacing = Number.isFinite(paragraphSpacing) ? paragraphSpacing : 0;
  return `
.RichTextEditor { display: flex; align-items: ${alignItems}; min-width: 1px; }
.RichTextEditor > .tiptap { outline: none; word-break: keep-all; width: 100%; height: 100%; }
.RichTextEditor p { display: block; margin: 0; }
.RichTextEditor ul { list-style-type: "• "; padding-inline-start: 1.5em; margin: 0; }
.RichTextEditor ol { list-style-type: decimal; padding-inline-start: 1.5em; margin: 0; }
.RichTextEditor p, .RichTextEditor ul, .RichTextEditor ol { margin-block-end: ${spacing}em; }
`;
}

export function RichTextEditorComponent(props: RichTextEditorComponentProps) {
  const style: CSSProperties = {
    background: '#ffffff01',
    width: '100%',
    fontFamily: props.fontFamily ? `"${props.fontFamily.replace(/["\\]/g, '')}"` : undefined,
    fontSize: props.fontSize,
    fontWeight: props.fontWeight,
    color: props.color,
    lineHeight: props.lineHeight,
    height: props.textHeight,
  };
  return (
    <>
      <style>{styleSheet(props.alignItems, props.paragraphSpacing)}</style>
      <EditorContent editor={props.editor} className="RichTextEditor" style={style} />
    </>
  );
}
