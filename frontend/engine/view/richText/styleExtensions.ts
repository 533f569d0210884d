// Text-style attributes of rich text (colour, size, weight, family): each a global attribute of
// the textStyle mark with default null and a set and an unset command; unset also drops
// textStyle marks left empty. Values reach style attributes only when valid (styleValues.ts).
import { Extension } from '@tiptap/core';
import '@tiptap/extension-text-style';

import {
  colorFromCss,
  cssColorOf,
  cssFontFamilyOf,
  cssFontSizeOf,
  fontFamilyFromCss,
  fontSizeFromCss,
  fontWeightFromCss,
  fontWeightValue,
} from './styleValues';

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    fontWeight: {
      setFontWeight: (fontWeight: string) => ReturnType;
      unsetFontWeight: () => ReturnType;
    };
  }
}

type Attributes = Record<string, unknown>;

interface StyleAttribute {
  name: string;
  attribute: string;
  property: string;
  read(css: string | null | undefined): string | null;
  write(value: unknown): string | null;
}

// The element's own declaration first: the computed form would rewrite colours as rgb().
function declared(element: HTMLElement, property: string): string | null {
  const value = element.style.getPropertyValue(property);
  return value === '' ? null : value;
}

function styleAttributeExtension(spec: StyleAttribute) {
  return Extension.create({
    name: spec.name,
    addGlobalAttributes() {
      return [
        {
          types: ['textStyle'],
          attributes: {
            [spec.attribute]: {
              default: null,
              parseHTML: (element: HTMLElement) => spec.read(declared(element, spec.property)),
              renderHTML: (attributes: Attributes) => {
                const css = spec.write(attributes[spec.attribute]);
                return css === null ? {} : { style: `${spec.property}: ${css}` };
              },
            },
          },
        },
      ];
    },
  });
}

export const TextColor = styleAttributeExtension({
  name: 'color',
  attribute: 'color',
  property: 'color',
  read: colorFromCss,
  write: cssColorOf,
}).extend({
  addCommands() {
    return {
      setColor:
        (color: string) =>
        ({ chain }) =>
          chain().setMark('textStyle', { color }).run(),
      unsetColor:
        () =>
        ({ chain }) =>
          chain().setMark('textStyle', { color: null }).removeEmptyTextStyle().run(),
    };
  },
});

export const TextFontSize = styleAttributeExtension({
  name: 'fontSize',
  attribute: 'fontSize',
  property: 'font-size',
  read: fontSizeFromCss,
  write: cssFontSizeOf,
}).extend({
  addCommands() {
    return {
      setFontSize:
        (fontSize: string) =>
        ({ chain }) =>
          chain().setMark('textStyle', { fontSize }).run(),
      unsetFontSize:
        () =>
        ({ chain }) =>
          chain().setMark('textStyle', { fontSize: null }).removeEmptyTextStyle().run(),
    };
  },
});

export const TextFontWeight = styleAttributeExtension({
  name: 'fontWeight',
  attribute: 'fontWeight',
  property: 'font-weight',
  read: fontWeightFromCss,
  write: fontWeightValue,
}).extend({
  addCommands() {
    return {
      setFontWeight:
        (fontWeight: string) =>
        ({ chain }) =>
          chain().setMark('textStyle', { fontWeight }).run(),
      unsetFontWeight:
        () =>
        ({ chain }) =>
          chain().setMark('textStyle', { fontWeight: null }).removeEmptyTextStyle().run(),
    };
  },
});

// The toolkit's family extension writes the value as it is; this one quotes a checked name.
export const TextFontFamily = styleAttributeExtension({
  name: 'fontFamily',
  attribute: 'fontFamily',
  property: 'font-family',
  read: fontFamilyFromCss,
  write: cssFontFamilyOf,
}).extend({
  addCommands() {
    return {
      setFontFamily:
        (fontFamily: string) =>
        ({ chain }) =>
          chain().setMark('textStyle', { fontFamily }).run(),
      unsetFontFamily:
        () =>
        ({ chain }) =>
          chain().setMark('textStyle', { fontFamily: null }).removeEmptyTextStyle().run(),
    };
  },
});
