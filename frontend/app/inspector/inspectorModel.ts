// What the style inspector shows for a list of records and the active tool: the type flags, the
// sections in order, and the shown value of a field.
import { commonValue } from '../../ui/lib/collections';

/** A shape as the inspector reads it: its type and any style fields. */
export type StyleRecord = Readonly<Record<string, unknown>> & { readonly type?: unknown };
/** Field name to new value. */
export type StyleProps = Record<string, unknown>;
/** `final` is false for the steps of a gesture that is still going on (a slider drag). */
export type StyleChange = (props: StyleProps, final: boolean) => void;

export const SHAPE_TOOL_IDS = [
  'Rectangle',
  'Ellipse',
  'Text',
  'Image',
  'Icon',
  'Group',
  'Frame',
  'Line',
  'Connector',
  'Freehand',
  'Highlighter',
] as const;

/** The tools whose defaults the inspector edits while nothing is selected. */
export const DEFAULTS_TOOL_IDS = [
  'Rectangle',
  'Ellipse',
  'Text',
  'Frame',
  'Line',
  'Connector',
  'Freehand',
  'Highlighter',
] as const;

const PATH_TYPES = new Set(['Line', 'Connector', 'Freehand', 'Highlighter']);

export function isShapeToolId(id: string | null | undefined): boolean {
  return id != null && (SHAPE_TOOL_IDS as readonly string[]).includes(id);
}

export function isDefaultsToolId(id: string | null | undefined): boolean {
  return id != null && (DEFAULTS_TOOL_IDS as readonly string[]).includes(id);
}

export function hasShapeType(
  activeTool: string | null,
  records: readonly StyleRecord[],
  type: string,
): boolean {
  return activeTool === type || records.some((record) => record.type === type);
}

// As the engine decides it: more than three points, the last within one unit of the first.
function isClosedPath(path: unknown): boolean {
  if (!Array.isArray(path) || path.length <= 3) return false;
  const first: unknown = path[0];
  const last: unknown = path[path.length - 1];
  if (!Array.isArray(first) || !Array.isArray(last)) return false;
  const [x1, y1] = first as number[];
  const [x2, y2] = last as number[];
  if (![x1, y1, x2, y2].every((v) => typeof v === 'number' && Number.isFinite(v))) return false;
  return Math.hypot(x2! - x1!, y2! - y1!) < 1;
}

/**
 * Some record is a path shape whose path is closed (its `closedPath` as the engine reported it, or
 * its points); plain tool-default records never count.
 */
export function hasClosedPath(records: readonly StyleRecord[]): boolean {
  return records.some(
    (record) =>
      typeof record.type === 'string' &&
      PATH_TYPES.has(record.type) &&
      (typeof record.closedPath === 'boolean' ? record.closedPath : isClosedPath(record.path)),
  );
}

/** Every field the sections show; the inspector needs nothing else of a selected shape but its type. */
export const STYLE_FIELDS: readonly string[] = [
  'fillColor',
  'fillStyle',
  'strokeColor',
  'strokeWidth',
  'strokePattern',
  'roughness',
  'corners',
  'fontFamily',
  'fontSize',
  'horzAlign',
  'vertAlign',
  'lineType',
  'tailEndType',
  'headEndType',
  'opacity',
];

export type SectionId =
  | 'fillColor'
  | 'fillStyle'
  | 'strokeColor'
  | 'strokeWidth'
  | 'strokePattern'
  | 'penWidth'
  | 'fontFamily'
  | 'fontSize'
  | 'textAlign'
  | 'lineType'
  | 'opacity'
  | 'arrange'
  | 'align'
  | 'separator';

/**
 * The sections to show, in order, separators included. `closedPath` is false for the plain record
 * of tool-defaults mode.
 */
export function inspectorSections(
  activeTool: string | null,
  records: readonly StyleRecord[],
  closedPath = hasClosedPath(records),
): SectionId[] {
  const has = (...types: string[]) => types.some((type) => hasShapeType(activeTool, records, type));
  const out: SectionId[] = [];
  if (has('Rectangle', 'Ellipse', 'Frame') || closedPath) out.push('fillColor', 'fillStyle', 'separator');
  if (!has('Image') && !has('Group')) out.push('strokeColor');
  if (has('Rectangle', 'Ellipse', 'Icon', 'Frame', 'Line', 'Connector'))
    out.push('strokeWidth', 'strokePattern');
  if (has('Freehand', 'Highlighter') && !has('Rectangle', 'Ellipse', 'Frame', 'Line', 'Connector'))
    out.push('penWidth');
  if (has('Rectangle', 'Ellipse', 'Text', 'Frame')) {
    out.push('separator', 'fontFamily', 'fontSize');
    if (!has('Frame')) out.push('textAlign');
  }
  if (has('Line', 'Connector')) out.push('separator', 'lineType');
  if (records.length > 0) {
    out.push('separator', 'opacity', 'separator', 'arrange');
    if (records.length >= 2) out.push('align');
  }
  return out;
}

/** Whether the panel shows at all. */
export function inspectorVisible(activeTool: string | null, records: readonly StyleRecord[]): boolean {
  return records.length > 0 || isShapeToolId(activeTool);
}

const DEEP_FIELDS = new Set(['strokePattern', 'corners']);

/** The value all records share, or undefined; dash lists and corners compare by their JSON text. */
export function shownValue(records: readonly StyleRecord[], field: string): unknown {
  return commonValue(
    records.map((record) => record[field]),
    DEEP_FIELDS.has(field),
  );
}

/** The corner list a record has; none counts as square corners. */
export function shownCorners(records: readonly StyleRecord[]): number[] {
  const lists = records.map((record) => (Array.isArray(record.corners) ? record.corners : [0, 0, 0, 0]));
  const common = commonValue(lists, true);
  return Array.isArray(common) ? (common as number[]) : [0, 0, 0, 0];
}
