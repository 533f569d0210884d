// The styles new shapes start with, per group of shape types, remembered from the user's last
// changes in the style inspector. Kept in the page's storage under "styles".
import { createStore } from 'zustand/vanilla';
import { persistStore, type FieldSchemas, type StateStorage } from '../stores/persistence';
import {
  DEFAULT_STYLES,
  groupSchema,
  STYLE_VALUES,
  type StyleGroupName,
  type StyleGroups,
} from './styleSchema';

export const STYLES_STORAGE_KEY = 'styles';

export const commonStyleKeys = [
  'fillColor',
  'fillStyle',
  'strokeColor',
  'strokePattern',
  'strokeWidth',
  'opacity',
  'roughness',
];
export const textStyleKeys = [
  'fillColor',
  'fontColor',
  'fontFamily',
  'fontSize',
  'fontStyle',
  'fontWeight',
  'horzAlign',
  'vertAlign',
  'lineHeight',
  'paragraphSpacing',
  'wordWrap',
];
export const imageStyleKeys = ['corners'];
export const lineStyleKeys = ['headEndType', 'tailEndType'];
export const connectorStyleKeys = ['headEndType', 'tailEndType', 'headMargin', 'tailMargin'];
export const freehandStyleKeys = ['strokeWidth', 'strokeColor', 'thinning', 'tailTaper', 'headTaper'];
export const highlighterStyleKeys = ['strokeWidth', 'strokeColor', 'opacity'];

const KEYS: Record<StyleGroupName, string[]> = {
  commonStyle: commonStyleKeys,
  textStyle: textStyleKeys,
  imageStyle: imageStyleKeys,
  lineStyle: lineStyleKeys,
  connectorStyle: connectorStyleKeys,
  freehandStyle: freehandStyleKeys,
  highlighterStyle: highlighterStyleKeys,
};

const TRANSPARENT = '$transparent';

// The keys of `keys` that `props` defines (and `exclude` does not name); no stroke, no opacity and
// transparent colours never become defaults.
export function pickStyleProps(
  props: Record<string, unknown>,
  keys: readonly string[],
  exclude: readonly string[] = [],
) {
  const out: Record<string, unknown> = {};
  for (const key of keys) if (props[key] !== undefined && !exclude.includes(key)) out[key] = props[key];
  if (out.strokeWidth === 0) delete out.strokeWidth;
  if (out.opacity === 0) delete out.opacity;
  for (const key of ['strokeColor', 'fillColor', 'fontColor']) if (out[key] === TRANSPARENT) delete out[key];
  return out;
}

type Write = [StyleGroupName, string[]?];
// Per shape type: the groups a change writes (with excluded keys) and the groups a new shape
// merges, later ones winning.
const TYPES: Record<string, { writes: Write[]; merges: StyleGroupName[] }> = {
  Rectangle: {
    writes: [['commonStyle'], ['textStyle', ['fillColor']]],
    merges: ['textStyle', 'commonStyle'],
  },
  Ellipse: { writes: [['commonStyle'], ['textStyle', ['fillColor']]], merges: ['textStyle', 'commonStyle'] },
  Text: { writes: [['commonStyle', ['fillColor']], ['textStyle']], merges: ['commonStyle', 'textStyle'] },
  Frame: { writes: [['commonStyle'], ['textStyle', ['fillColor']]], merges: ['commonStyle', 'textStyle'] },
  Image: { writes: [['imageStyle']], merges: ['imageStyle'] },
  Line: { writes: [['commonStyle'], ['lineStyle']], merges: ['commonStyle', 'lineStyle'] },
  Connector: {
    writes: [['commonStyle', ['fillColor', 'fillStyle']], ['connectorStyle']],
    merges: ['commonStyle', 'connectorStyle'],
  },
  Freehand: { writes: [['freehandStyle']], merges: ['commonStyle', 'freehandStyle'] },
  Highlighter: { writes: [['highlighterStyle']], merges: ['highlighterStyle'] },
};
const OTHER: { writes: Write[]; merges: StyleGroupName[] } = { writes: [['commonStyle']], merges: [] };

export interface StyleState extends StyleGroups {
  setStyleProps(type: string | undefined, props: Record<string, unknown>): void;
  getStyleProps(type: string | undefined): Record<string, unknown>;
}

const rule = (type: string | undefined) =>
  type !== undefined && Object.hasOwn(TYPES, type) ? TYPES[type]! : OTHER;

export function createStyleStore(storage: StateStorage) {
  const store = createStore<StyleState>()((set, get) => ({
    ...structuredClone(DEFAULT_STYLES),
    setStyleProps: (type, props) => {
      const changes: Partial<StyleGroups> = {};
      for (const [group, exclude] of rule(type).writes) {
        // Only values a group may hold are remembered.
        const picked = Object.fromEntries(
          Object.entries(pickStyleProps(props, KEYS[group], exclude)).filter(
            ([key, value]) => STYLE_VALUES[key]?.safeParse(value).success,
          ),
        );
        if (Object.keys(picked).length > 0) changes[group] = { ...get()[group], ...picked };
      }
      if (Object.keys(changes).length > 0) set(changes);
    },
    getStyleProps: (type) => {
      const state = get();
      return Object.assign({}, ...rule(type).merges.map((group) => state[group])) as Record<string, unknown>;
    },
  }));
  const fields = Object.fromEntries(
    (Object.keys(DEFAULT_STYLES) as StyleGroupName[]).map((group) => [group, groupSchema(group)]),
  ) as unknown as FieldSchemas<StyleState>;
  const persistence = persistStore(store, { name: STYLES_STORAGE_KEY, storage, fields });
  return Object.assign(store, { persistence });
}
