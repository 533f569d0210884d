// The editor's named actions and its shape factory as the page calls them. Shapes cross as ids;
// a shape the factory made waits in the engine until `actions.insert` puts it in the document
// or `factory.release` drops it. Copy, cut and paste wait for the system clipboard here, between
// the engine's synchronous steps.
import type { JsonValue } from './engine';
import type { EventSource } from './events';
import { loadImageFile, loadSvgText, type ImageResizeOptions, type LoadedImage } from './imageLoading';
import { readClipboardEntries, systemClipboard, type SystemClipboard } from './shapeClipboard';

type Vec = [number, number];
type DocRect = [Vec, Vec];

/** Field values for shapes: keys a shape's class lacks are skipped for it. */
export type ShapeValues = Record<string, JsonValue | undefined>;

/** A new shape, as the factory announces it. */
export interface MadeShape {
  id: string;
  type: string;
}

export interface FactoryFacade {
  createRectangle(rect: DocRect): string;
  createEllipse(rect: DocRect): string;
  createText(rect: DocRect, text?: string): string;
  createAnchoredText(position: number, text?: string): string;
  /** Reads the picture (downscaled by the editor's `imageResize`) and makes an image centred on `center`. */
  createImage(file: Blob, center: Vec): Promise<string>;
  createLine(path: readonly Vec[], closed?: boolean): string;
  createConnector(
    tail: string | null,
    tailAnchor: Vec,
    head: string | null,
    headAnchor: Vec,
    path: readonly Vec[],
  ): string;
  createFreehand(path: readonly Vec[], closed?: boolean): string;
  createHighlighter(path: readonly Vec[], closed?: boolean): string;
  createIcon(rect: DocRect, viewWidth: number, viewHeight: number, data: JsonValue): string;
  createFrame(rect: DocRect): string;
  createMirror(rect: DocRect, subject?: string | null): string;
  createEmbed(rect: DocRect): string;
  /**
   * A remembered style onto a shape not yet inserted (during `onShapeInitialize`, or waiting):
   * the fields its class has, then a box's paragraphs aligned as the box.
   */
  applyStyle(id: string, values: ShapeValues): void;
  /** Drops a made shape that will not be inserted; false when none waited under that id. */
  release(id: string): boolean;
  /** Announces an inserted shape (`onCreate`). */
  triggerCreate(id: string): void;
  /** Every new shape, after its defaults and before it is returned. */
  readonly onShapeInitialize: EventSource<MadeShape>;
  readonly onCreate: EventSource<MadeShape>;
}

export interface ActionsFacade {
  undo(): boolean;
  redo(): boolean;
  /**
   * Sets values on the shapes (the selection when none are given) as one undoable "update"
   * action; returns the targets' ids. Refused (nothing changes, an empty list) while the editor
   * is disabled. Throws for values that fail the shape-values check, before any change.
   */
  update(values: ShapeValues, ids?: readonly string[]): string[];
  /**
   * One step of a dragged change (a slider, a colour picker): shown at once, recorded with the
   * other steps of the drag as one undo entry by `commitUpdate`. The targets are fixed by the
   * first step. False when refused (the editor is disabled).
   */
  previewUpdate(values: ShapeValues, ids?: readonly string[]): boolean;
  /** Ends the drag as one undo entry (none when nothing changed); false when none was open. */
  commitUpdate(): boolean;
  /** Ends the drag and reverts its steps, leaving no undo entry; false when none was open. */
  cancelUpdate(): boolean;
  /** Whether a dragged change is open (another edit, an undo or a load ends it). */
  previewing(): boolean;

  /** A page sized like the one before index, named "Page <index + 1>"; returns its id. */
  addPage(values?: ShapeValues, index?: number): string | null;
  removePage(pageId: string): void;
  reorderPage(pageId: string, index: number): string;
  duplicatePage(pageId: string, values?: ShapeValues, index?: number): string | null;
  /** Puts a made shape into the document (the current page by default); its id, or null when refused. */
  insert(id: string, parentId?: string | null): string | null;
  remove(ids?: readonly string[]): void;
  /** Copies offset by (dx, dy), selected; their ids. */
  duplicate(ids?: readonly string[] | null, dx?: number, dy?: number, parentId?: string | null): string[];
  move(dx: number, dy: number, ids?: readonly string[]): string[];
  /**
   * Moves the selection by a key press; with `repeat` (the key is held) the step joins the key
   * move just before it, so one press-and-hold is one undo entry.
   */
  moveByKey(dx: number, dy: number, repeat: boolean): string[];
  /** The new group's id, or null with fewer than two targets. */
  group(ids?: readonly string[] | null, parentId?: string | null): string | null;
  ungroup(ids?: readonly string[]): void;
  bringToFront(ids?: readonly string[]): string[];
  sendToBack(ids?: readonly string[]): string[];
  bringForward(ids?: readonly string[]): string[];
  sendBackward(ids?: readonly string[]): string[];
  alignLeft(ids?: readonly string[]): string[];
  alignRight(ids?: readonly string[]): string[];
  alignCenter(ids?: readonly string[]): string[];
  alignTop(ids?: readonly string[]): string[];
  alignBottom(ids?: readonly string[]): string[];
  alignMiddle(ids?: readonly string[]): string[];
  alignHorizontalSpaceAround(ids?: readonly string[]): string[];
  alignVerticalSpaceAround(ids?: readonly string[]): string[];

  /** Writes the shapes (the selection by default) to the system clipboard; their ids. */
  copy(ids?: readonly string[]): Promise<string[]>;
  /** Copies, then deletes those still in the document; their ids. A failed write deletes nothing. */
  cut(ids?: readonly string[]): Promise<string[]>;
  /** Inserts what the clipboard holds, centred on the view, selected; the new ids. */
  paste(pageId?: string | null): Promise<string[]>;
}

export type EngineCall = <T>(name: string, ...args: unknown[]) => T;

interface ClipboardRead {
  objs: string[];
  image: { type: string; svg?: string } | null;
  text: string | null;
}

export interface ActionsDeps {
  call: EngineCall;
  imageResize: () => ImageResizeOptions;
  clipboard?: SystemClipboard;
  /** Before pasted shapes are inserted: fetches what drawing them needs (their faces). */
  beforePaste?: (objs: readonly unknown[]) => Promise<unknown>;
}

export function makeFactoryFacade(
  { call, imageResize }: ActionsDeps,
  events: Pick<FactoryFacade, 'onShapeInitialize' | 'onCreate'>,
): FactoryFacade {
  return {
    createRectangle: (rect) => call('factory.createRectangle', rect),
    createEllipse: (rect) => call('factory.createEllipse', rect),
    createText: (rect, text = '') => call('factory.createText', rect, text),
    createAnchoredText: (position, text = '') => call('factory.createAnchoredText', position, text),
    createImage: async (file, center) => {
      const image = await loadImageFile(file, imageResize());
      return call<string>('factory.createImage', image, center);
    },
    createLine: (path, closed = false) => call('factory.createLine', path, closed),
    createConnector: (tail, tailAnchor, head, headAnchor, path) =>
      call('factory.createConnector', tail, tailAnchor, head, headAnchor, path),
    createFreehand: (path, closed = false) => call('factory.createFreehand', path, closed),
    createHighlighter: (path, closed = false) => call('factory.createHighlighter', path, closed),
    createIcon: (rect, viewWidth, viewHeight, data) =>
      call('factory.createIcon', rect, viewWidth, viewHeight, data),
    createFrame: (rect) => call('factory.createFrame', rect),
    createMirror: (rect, subject = null) => call('factory.createMirror', rect, subject),
    createEmbed: (rect) => call('factory.createEmbed', rect),
    applyStyle: (id, values) => call('factory.applyStyle', id, values),
    release: (id) => call('factory.release', id),
    triggerCreate: (id) => call('factory.triggerCreate', id),
    ...events,
  };
}

type SyncActions = Omit<ActionsFacade, 'copy' | 'cut' | 'paste'>;

export function makeActionsFacade(deps: ActionsDeps): ActionsFacade {
  const { call } = deps;
  const clipboard = () => deps.clipboard ?? systemClipboard();
  const targets = (name: keyof SyncActions) => (ids?: readonly string[]) =>
    call<string[]>(`actions.${name}`, ids ?? null);
  const clipboardText = (ids?: readonly string[]) =>
    call<{ ids: string[]; text: string | null }>('actions.clipboardText', ids ?? null);

  const pasteImage = async (read: ClipboardRead, pictures: readonly Blob[]): Promise<LoadedImage | null> => {
    if (!read.image) return null;
    if (read.image.svg !== undefined) return loadSvgText(read.image.svg);
    const png = pictures[pictures.length - 1];
    return png ? loadImageFile(png, deps.imageResize()) : null;
  };

  return {
    undo: () => call('actions.undo'),
    redo: () => call('actions.redo'),
    update: (values, ids) => call('actions.update', values, ids ?? null),
    previewUpdate: (values, ids) => call('actions.previewUpdate', values, ids ?? null),
    commitUpdate: () => call('actions.commitUpdate'),
    cancelUpdate: () => call('actions.cancelUpdate'),
    previewing: () => call('actions.previewing'),
    addPage: (values, index) => call('actions.addPage', values ?? null, index ?? null),
    removePage: (pageId) => call('actions.removePage', pageId),
    reorderPage: (pageId, index) => call('actions.reorderPage', pageId, index),
    duplicatePage: (pageId, values, index) =>
      call('actions.duplicatePage', pageId, values ?? null, index ?? null),
    insert: (id, parentId = null) => call('actions.insert', id, parentId),
    remove: (ids) => call('actions.remove', ids ?? null),
    duplicate: (ids, dx = 30, dy = 30, parentId = null) =>
      call('actions.duplicate', ids ?? null, dx, dy, parentId),
    move: (dx, dy, ids) => call('actions.move', dx, dy, ids ?? null),
    moveByKey: (dx, dy, repeat) => call('actions.moveByKey', dx, dy, repeat),
    group: (ids, parentId = null) => call('actions.group', ids ?? null, parentId),
    ungroup: (ids) => call('actions.ungroup', ids ?? null),
    bringToFront: targets('bringToFront'),
    sendToBack: targets('sendToBack'),
    bringForward: targets('bringForward'),
    sendBackward: targets('sendBackward'),
    alignLeft: targets('alignLeft'),
    alignRight: targets('alignRight'),
    alignCenter: targets('alignCenter'),
    alignTop: targets('alignTop'),
    alignBottom: targets('alignBottom'),
    alignMiddle: targets('alignMiddle'),
    alignHorizontalSpaceAround: targets('alignHorizontalSpaceAround'),
    alignVerticalSpaceAround: targets('alignVerticalSpaceAround'),

    copy: async (ids) => {
      const entry = clipboardText(ids);
      if (entry.text !== null) await clipboard().writeText(entry.text);
      return entry.ids;
    },
    cut: async (ids) => {
      // The targets are taken before the wait; the engine deletes only those still there after it.
      const entry = clipboardText(ids);
      if (entry.text !== null) await clipboard().writeText(entry.text);
      return call<string[]>('actions.cut', entry.ids);
    },
    paste: async (pageId = null) => {
      const { items, pictures } = await readClipboardEntries(clipboard());
      const read = call<ClipboardRead>('clipboard.read', items);
      if (read.objs.length > 0) {
        try {
          await deps.beforePaste?.(read.objs);
        } catch (error) {
          // Drawn with what has arrived; the faces that come later redraw it.
          console.error('Failed to prepare the pasted shapes', error);
        }
        return call<string[]>('actions.paste', { objs: read.objs }, pageId);
      }
      const image = await pasteImage(read, pictures);
      if (image) return call<string[]>('actions.paste', { image }, pageId);
      if (read.text !== null) return call<string[]>('actions.paste', { text: read.text }, pageId);
      return [];
    },
  };
}
