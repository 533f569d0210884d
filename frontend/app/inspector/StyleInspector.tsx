// The panel at the right of the editor that shows and changes the style of the selected shapes,
// or of the active tool's new shapes. Everything shown is derived from the records on each render.
import { memo, useLayoutEffect, useRef, type ComponentType } from 'react';
import { ScrollArea } from '../../ui/kit/ScrollArea';
import { Separator } from '../../ui/kit/Separator';
import { AlignSection, ArrangeSection, OpacitySection } from './arrangeSections';
import {
  DarkModeContext,
  FillColorSection,
  FillStyleSection,
  StrokeColorSection,
  type SectionProps,
} from './colorSections';
import {
  hasShapeType,
  inspectorSections,
  inspectorVisible,
  shownCorners,
  shownValue,
  type SectionId,
  type StyleChange,
  type StyleRecord,
} from './inspectorModel';
import { LineTypeSection } from './lineSections';
import { PenWidthSection, StrokePatternSection, StrokeWidthSection } from './strokeSections';
import { FontFamilySection, FontSizeSection, TextAlignSection } from './textSections';

type Shown = (selection: readonly StyleRecord[], activeTool: string | null) => unknown;
const fields =
  (...names: string[]): Shown =>
  (selection) =>
    names.map((name) => shownValue(selection, name));

// Each section with what it shows of the records: a section draws again only when that changed
// (or its handler or tool did), so a change of one style over a thousand shapes draws the one
// section that shows it, not every control of the panel.
const SECTIONS: Record<Exclude<SectionId, 'separator'>, [ComponentType<SectionProps>, Shown]> = {
  fillColor: [FillColorSection, fields('fillColor')],
  fillStyle: [FillStyleSection, fields('fillStyle')],
  strokeColor: [StrokeColorSection, fields('strokeColor')],
  strokeWidth: [StrokeWidthSection, fields('strokeWidth', 'roughness')],
  strokePattern: [
    StrokePatternSection,
    (selection, tool) => [
      shownValue(selection, 'strokePattern'),
      shownCorners(selection),
      hasShapeType(tool, selection, 'Rectangle') || hasShapeType(tool, selection, 'Frame'),
    ],
  ],
  penWidth: [PenWidthSection, fields('strokeWidth')],
  fontFamily: [FontFamilySection, fields('fontFamily')],
  fontSize: [FontSizeSection, fields('fontSize')],
  textAlign: [TextAlignSection, fields('horzAlign', 'vertAlign')],
  lineType: [LineTypeSection, fields('lineType', 'tailEndType', 'headEndType')],
  opacity: [OpacitySection, fields('opacity')],
  arrange: [ArrangeSection, () => null],
  align: [AlignSection, () => null],
};

// Shown values are JSON values, or undefined where the records differ (told apart from null).
function sameShown(a: unknown, b: unknown): boolean {
  if (Array.isArray(a) && Array.isArray(b))
    return a.length === b.length && a.every((value, i) => sameShown(value, b[i]));
  if (a !== null && b !== null && typeof a === 'object' && typeof b === 'object') {
    const keys = Object.keys(a);
    return (
      keys.length === Object.keys(b).length &&
      keys.every((key) => sameShown((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]))
    );
  }
  return Object.is(a, b);
}

const MEMO_SECTIONS = {} as Record<Exclude<SectionId, 'separator'>, ComponentType<SectionProps>>;
for (const id of Object.keys(SECTIONS) as Exclude<SectionId, 'separator'>[]) {
  const [Section, shown] = SECTIONS[id];
  MEMO_SECTIONS[id] = memo(
    Section,
    (before, after) =>
      before.onChange === after.onChange &&
      before.activeTool === after.activeTool &&
      sameShown(
        shown(before.selection, before.activeTool ?? null),
        shown(after.selection, after.activeTool ?? null),
      ),
  );
}

export interface StyleInspectorProps {
  selection: readonly StyleRecord[];
  onChange: StyleChange;
  /** The active tool id. */
  activeTool: string | null;
  /** Plain tool-default records never count as closed paths. */
  toolDefaults?: boolean;
  /** Swatches follow the dark palette. */
  darkMode?: boolean;
}

// The scroll area gets a fixed height only when the content is taller than the column.
function useFitHeight() {
  const column = useRef<HTMLDivElement>(null);
  const area = useRef<HTMLDivElement>(null);
  const content = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const columnElement = column.current;
    if (!columnElement) return;
    const fit = () => {
      const box = area.current;
      const inner = content.current;
      if (!box || !inner) return;
      const available = columnElement.clientHeight;
      if (inner.offsetHeight + 2 > available) box.style.height = `${available}px`;
      else box.style.removeProperty('height');
    };
    const observer = new ResizeObserver(fit);
    observer.observe(columnElement);
    if (content.current) observer.observe(content.current);
    fit();
    return () => observer.disconnect();
  });
  return { column, area, content };
}

export function StyleInspector({
  selection,
  onChange,
  activeTool,
  toolDefaults = false,
  darkMode = false,
}: StyleInspectorProps) {
  const refs = useFitHeight();
  if (!inspectorVisible(activeTool, selection)) return null;
  const sections = inspectorSections(activeTool, selection, toolDefaults ? false : undefined);
  return (
    <DarkModeContext.Provider value={darkMode}>
      <div
        ref={refs.column}
        data-slot="style-inspector"
        className="pointer-events-none absolute top-4 right-4 bottom-4 z-10 flex w-40 flex-col"
      >
        <ScrollArea
          ref={refs.area}
          aria-label="Style"
          className="pointer-events-auto rounded-lg border bg-background shadow-lg/5 dark:bg-sidebar"
        >
          <div ref={refs.content} className="flex flex-col gap-2 p-2">
            {sections.map((id, index) => {
              if (id === 'separator') return <Separator key={index} className="opacity-50" />;
              const Section = MEMO_SECTIONS[id];
              return <Section key={id} selection={selection} onChange={onChange} activeTool={activeTool} />;
            })}
          </div>
        </ScrollArea>
      </div>
    </DarkModeContext.Provider>
  );
}
