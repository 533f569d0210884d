import { describe, expect, it } from 'vitest';
import { builtinFonts } from './builtinFonts';
import { facesNamedIn, facesOfFamily } from './faceNeeds';

const named = (text: string) =>
  facesNamedIn(text, builtinFonts).map((f) => `${f.family} ${f.weight} ${f.style}`);

// A text shape of the document format, with its own fields and rich text.
const textShape = (fields: string, marks = '') =>
  `{"id":"d","type":"Doc","children":[{"id":"p","type":"Page","children":[{"id":"t","type":"Text",${fields}` +
  `"text":{"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"Hi"${marks}}]}]}}]}]}`;

describe('the faces a document names', () => {
  it.each([
    [
      'nothing about fonts: the default face alone',
      '{"id":"d","type":"Doc","children":[]}',
      ['Inter 400 normal'],
    ],
    [
      "a shape's family and weight, with the default family in the same weights",
      textShape('"fontFamily":"Newsreader","fontWeight":700,'),
      ['Inter 400 normal', 'Inter 700 normal', 'Newsreader 400 normal', 'Newsreader 700 normal'],
    ],
    [
      'bold and italic marks and a family set on a run of text',
      textShape(
        '',
        ',"marks":[{"type":"bold"},{"type":"italic"},{"type":"textStyle","attrs":{"fontFamily":"JetBrains Mono"}}]',
      ),
      [
        'Inter 400 normal',
        'Inter 400 italic',
        'Inter 700 normal',
        'Inter 700 italic',
        'JetBrains Mono 400 normal',
        'JetBrains Mono 400 italic',
        'JetBrains Mono 700 normal',
        'JetBrains Mono 700 italic',
      ],
    ],
    [
      'a weight the family lacks takes all its weights in that style',
      textShape('"fontFamily" : "Quillaine", "fontWeight" : 500, "fontStyle":"italic",'),
      ['Inter 400 normal', 'Inter 400 italic', 'Inter 500 normal', 'Inter 500 italic'].concat(
        'Quillaine 400 normal,Quillaine 700 normal,Quillaine 400 italic,Quillaine 700 italic'.split(','),
      ),
    ],
    [
      'a family that is not built in adds nothing',
      textShape('"fontFamily":"Comic Face",'),
      ['Inter 400 normal'],
    ],
  ])('%s', (_case, text, expected) => {
    expect(named(text).sort()).toEqual([...expected].sort());
  });

  it('answers every face of one family', () => {
    expect(facesOfFamily('Quillaine', builtinFonts).map((f) => `${f.weight} ${f.style}`)).toEqual([
      '400 normal',
      '700 normal',
      '400 italic',
      '700 italic',
    ]);
    expect(facesOfFamily('Nothing', builtinFonts)).toEqual([]);
  });
});
