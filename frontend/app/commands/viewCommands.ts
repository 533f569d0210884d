// The view commands that move the editor's camera: zoom steps, actual size, fit, scrolling.
import { z } from 'zod';
import { ZOOM_LEVELS } from '../constants';
import type { CommandManager } from './commandManager';
import { requireEditor, type CommandEditor, type EditorGetter } from './commandEditor';

export type ViewEditor = Pick<
  CommandEditor,
  'getScale' | 'zoom' | 'fitToScreen' | 'scroll' | 'scrollToCenter' | 'getGridSize'
>;

export interface ViewCommandDeps {
  editor: EditorGetter<ViewEditor>;
  // The zoom the header shows.
  setScale(scale: number): void;
}

const ascending = [...ZOOM_LEVELS].sort((a, b) => a - b);

// The next level above `scale`, or null at or beyond the highest.
export function zoomInLevel(scale: number): number | null {
  const current = scale || 1;
  let index = ascending.indexOf(current);
  if (index < 0) index = ascending.filter((level) => level < current).length - 1;
  return index < ascending.length - 1 ? (ascending[index + 1] ?? null) : null;
}

// The next level below `scale`, or null at or below the lowest.
export function zoomOutLevel(scale: number): number | null {
  const current = scale || 1;
  let index = ascending.indexOf(current);
  if (index < 0) {
    index = ascending.findIndex((level) => level > current);
    if (index < 0) index = ascending.length;
  }
  return index > 0 ? (ascending[index - 1] ?? null) : null;
}

export function registerViewCommands(commands: CommandManager, deps: ViewCommandDeps): void {
  const editor = () => requireEditor(deps.editor);
  const zoomTo = (level: number | null) => {
    if (level === null) return;
    const view = editor();
    view.zoom(level);
    deps.setScale(view.getScale());
  };

  commands.register('view:zoom-in', 'Zoom in', {}, async () => zoomTo(zoomInLevel(editor().getScale())));
  commands.register('view:zoom-out', 'Zoom out', {}, async () => zoomTo(zoomOutLevel(editor().getScale())));
  commands.register('view:actual-size', 'Actual size', {}, async () => zoomTo(1));
  commands.register(
    'view:fit-to-screen',
    'Fit to screen',
    // Finite and above zero: a factor or cap of zero or less has no sensible view.
    {
      scaleAdjust: z.number().positive().optional().default(1),
      maxScale: z.number().positive().optional().default(1),
    },
    async ({ scaleAdjust, maxScale }) => {
      const view = editor();
      view.fitToScreen(scaleAdjust, maxScale);
      deps.setScale(view.getScale());
    },
  );

  // The step is the grid's; the view's origin moves by it, so "up" shows what is above.
  const scroll = (dx: -1 | 0 | 1, dy: -1 | 0 | 1) => async () => {
    const view = editor();
    const [stepX, stepY] = view.getGridSize();
    view.scroll(dx * stepX, dy * stepY);
  };
  commands.register('view:scroll-up', 'Scroll up', {}, scroll(0, 1));
  commands.register('view:scroll-down', 'Scroll down', {}, scroll(0, -1));
  commands.register('view:scroll-left', 'Scroll left', {}, scroll(1, 0));
  commands.register('view:scroll-right', 'Scroll right', {}, scroll(-1, 0));
  commands.register('view:scroll-to-center', 'Scroll to center', {}, async () => editor().scrollToCenter());
}
