// The features of the in-place rich-text editor, in the order the editor registers them. Node
// and mark names are the ones stored in documents' rich text.
import type { AnyExtension } from '@tiptap/core';
import Bold from '@tiptap/extension-bold';
import Document from '@tiptap/extension-document';
import HardBreak from '@tiptap/extension-hard-break';
import Italic from '@tiptap/extension-italic';
import { BulletList, ListItem, OrderedList } from '@tiptap/extension-list';
import Paragraph from '@tiptap/extension-paragraph';
import Strike from '@tiptap/extension-strike';
import Text from '@tiptap/extension-text';
import TextAlign from '@tiptap/extension-text-align';
import { TextStyle } from '@tiptap/extension-text-style';
import Underline from '@tiptap/extension-underline';
import { Dropcursor, UndoRedo } from '@tiptap/extensions';

import { TextColor, TextFontFamily, TextFontSize, TextFontWeight } from './styleExtensions';

export const textEditorExtensions: AnyExtension[] = [
  Document,
  Text,
  Bold,
  BulletList,
  Dropcursor,
  HardBreak,
  // The text's own undo while it is edited: 100 steps, typing within 500 ms is one step.
  UndoRedo.configure({ depth: 100, newGroupDelay: 500 }),
  Italic,
  ListItem,
  OrderedList,
  Paragraph,
  Strike,
  Underline,
  TextStyle,
  TextColor,
  TextFontFamily,
  TextFontSize,
  TextFontWeight,
  TextAlign.configure({ types: ['paragraph'] }),
];
