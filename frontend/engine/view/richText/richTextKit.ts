// The rich-text library's part the in-place text editor uses: a chunk of its own, fetched while
// the window starts, so the window's own script is smaller and its first frame comes sooner.
export { TextSelection } from '@tiptap/pm/state';
export { Editor } from '@tiptap/react';
export { RichTextEditorComponent } from '../RichTextEditorComponent';
export { textEditorExtensions } from './textEditorExtensions';
