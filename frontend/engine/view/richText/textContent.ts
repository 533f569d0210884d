// A shape's `text` as content for the rich-text editor. Documents hold rich text (a "doc" node);
// older ones a plain string, which must never be read as markup: each line becomes a paragraph.
import type { JSONContent } from '@tiptap/core';

export function richTextContent(text: unknown): JSONContent {
  if (typeof text === 'string') {
    return {
      type: 'doc',
      content: text
        .split(/\r\n|\r|\n/)
        .map((line) =>
          line ? { type: 'paragraph', content: [{ type: 'text', text: line }] } : { type: 'paragraph' },
        ),
    };
  }
  if (text && typeof text === 'object' && (text as { type?: unknown }).type === 'doc')
    return text as JSONContent;
  return { type: 'doc', content: [{ type: 'paragraph' }] };
}
