// @vitest-environment happy-dom
import { Editor, type JSONContent } from '@tiptap/core';
import { afterEach, describe, expect, it } from 'vitest';

import { textEditorExtensions } from './textEditorExtensions';

const editors: Editor[] = [];
afterEach(() => {
  for (const editor of editors.splice(0)) editor.destroy();
});

function editorWith(content: JSONContent | string): Editor {
  const editor = new Editor({ extensions: textEditorExtensions, content });
  editors.push(editor);
  return editor;
}

const styled = (attrs: Record<string, unknown>): JSONContent => ({
  type: 'doc',
  content: [
    { type: 'paragraph', content: [{ type: 'text', text: 'Hi', marks: [{ type: 'textStyle', attrs }] }] },
  ],
});

describe('text editor features', () => {
  it('registers the stored node and mark names in order', () => {
    expect(textEditorExtensions.map((e) => e.name)).toEqual([
      'doc',
      'text',
      'bold',
      'bulletList',
      'dropCursor',
      'hardBreak',
      'undoRedo',
      'italic',
      'listItem',
      'orderedList',
      'paragraph',
      'strike',
      'underline',
      'textStyle',
      'color',
      'fontFamily',
      'fontSize',
      'fontWeight',
      'textAlign',
    ]);
    const { schema } = editorWith('');
    expect(Object.keys(schema.nodes).sort()).toEqual(
      ['bulletList', 'doc', 'hardBreak', 'listItem', 'orderedList', 'paragraph', 'text'].sort(),
    );
    expect(Object.keys(schema.marks).sort()).toEqual(['bold', 'italic', 'strike', 'textStyle', 'underline']);
  });

  it('writes valid document styles and drops hostile ones', () => {
    const good = editorWith(
      styled({ color: '$blue9', fontSize: 20, fontWeight: '700', fontFamily: 'Noto Sans' }),
    );
    expect(good.getHTML()).toBe(
      '<p><span style="color: var(--colors-blue9); font-family: &quot;Noto Sans&quot;; font-size: 20px; font-weight: 700;">Hi</span></p>',
    );
    const hostile = editorWith(
      styled({
        color: 'red; background: url(x)',
        fontSize: '9;x:y',
        fontWeight: 'bold}',
        fontFamily: 'x";}',
      }),
    );
    expect(hostile.getHTML()).toBe('<p><span>Hi</span></p>');
  });

  it('reads styles from pasted or parsed markup, palette variables as tokens', () => {
    const editor = editorWith(
      '<p><span style="color: var(--colors-blue9); font-size: 18px; font-weight: 600; font-family: \'Inter\', sans-serif">a</span></p>',
    );
    const mark = editor.getJSON().content?.[0]?.content?.[0]?.marks?.[0];
    expect(mark).toEqual({
      type: 'textStyle',
      attrs: { color: '$blue9', fontFamily: 'Inter', fontSize: '18px', fontWeight: '600' },
    });
  });

  it('sets and unsets each style; unsetting the last removes the empty mark', () => {
    const editor = editorWith('<p>Hi</p>');
    editor.commands.selectAll();
    editor.commands.setColor('$red9');
    editor.commands.setFontWeight('700');
    const marks = () => editor.getJSON().content?.[0]?.content?.[0]?.marks;
    expect(marks()).toEqual([
      { type: 'textStyle', attrs: { color: '$red9', fontFamily: null, fontSize: null, fontWeight: '700' } },
    ]);
    editor.commands.unsetColor();
    editor.commands.unsetFontWeight();
    expect(marks()).toBeUndefined();
    editor.commands.setFontSize('24');
    editor.commands.unsetFontSize();
    editor.commands.setFontFamily('Inter');
    editor.commands.unsetFontFamily();
    expect(marks()).toBeUndefined();
  });
});
