import { describe, expect, it } from 'vitest';

import { richTextContent } from './textContent';

const paragraph = (text: string) => ({ type: 'paragraph', content: [{ type: 'text', text }] });

describe('richTextContent', () => {
  it.each([
    [
      'a plain string, line by line, never as markup',
      'a<b>\r\nc',
      { type: 'doc', content: [paragraph('a<b>'), paragraph('c')] },
    ],
    [
      'an empty line as an empty paragraph',
      'a\n\nb',
      { type: 'doc', content: [paragraph('a'), { type: 'paragraph' }, paragraph('b')] },
    ],
    [
      'a rich-text document as it is',
      { type: 'doc', content: [paragraph('x')] },
      { type: 'doc', content: [paragraph('x')] },
    ],
    [
      'anything else as an empty document',
      { type: 'image' },
      { type: 'doc', content: [{ type: 'paragraph' }] },
    ],
    ['no text as an empty document', null, { type: 'doc', content: [{ type: 'paragraph' }] }],
  ])('%s', (_what, text, expected) => {
    expect(richTextContent(text)).toEqual(expected);
  });
});
