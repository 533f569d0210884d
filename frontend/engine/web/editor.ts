// The canvas editor as the front end drives it: the engine's operation names with plain values
// (ids for pages and shapes, [x, y] for points), events as `addListener → { dispose }`. The engine
// keeps the editor; this side holds its handle, the surface and the frame flusher.
import { installServices } from './documents';
import type { ShapeSnapshot } from './documents';
import type { JsonValue } from './engine';
import {
  makeActionsFacade,
  makeFactoryFacade,
  type ActionsFacade,
  type FactoryFacade,
  type MadeShape,
} from './editorActions';
import { FrameFlusher, type FrameClock } from './editorFrames';
import { listenForEditorKeys } from './editorKeys';
import { WebEditorSurface } from './editorSurface';
import { normalizeKeyDescriptor } from './keys';
import { eventSource, type EventSource } from './events';
import type { EditorCreateOptions, EngineModule } from './engineModule';
import { renderShapesToImage, renderShapesToSvg, type ExportImageOptions } from './imageExport';
import type { ImageResizeOptions } from './imageLoading';
import type { SystemClipboard } from './shapeClipboard';

export type Vec = [number, number];
export type DocRect = [Vec, Vec];

export interface PaintStats {
  /** Frames drawn. */
  frames: number;
  /** Of those, the frames that drew the page layer again. */
  pageLayers: number;
  /** Top-level shapes drawn by the last page-layer draw (the others were outside the view). */
  shapesDrawn: number;
  /** Top-level shapes the last frame drew over the page layer (kept out of it while they change). */
  shapesOver: number;
  /** Frames that drew the above layer again (the shapes above those kept out, when many). */
  aboveLayers: number;
  /** Top-level shapes in the above layer the last frame copied over the shapes kept out; 0 without one. */
  shapesAbove: number;
  /** Shape re-renders since the editor was made. */
  renders: number;
}

export interface EditorEvents {
  'editor.onCurrentPageChange': string | null;
  'editor.onZoom': number;
  'editor.onScroll': Vec;
  'editor.onRepaint': undefined;
  'editor.selection.onChange': string[];
  'editor.onAction': string;
  'editor.onUndo': string;
  'editor.onRedo': string;
  'editor.onDblClick': DblClickEvent;
  'editor.onKeyDown': EditorKeyEvent;
  'editor.onDragStart': EditorDragEvent;
  'editor.onDrag': EditorDragEvent;
  'editor.onDragEnd': EditorDragEvent;
  'editor.factory.onShapeInitialize': MadeShape;
  'editor.factory.onCreate': MadeShape;
  'editor.actions.onClipboardRequest': string;
  'editor.onActiveHandlerChange': string;
  'editor.onActiveHandlerLockChange': boolean;
}

/** A drag of a tool or a controller: its drag point ([-1, -1] once it has ended). */
export interface EditorDragEvent {
  /** True for a controller's drag (a handle of a shape), false for a tool's own (a rubber band). */
  controller: boolean;
  dragPoint: Vec;
}

export interface ImageToolFacade {
  /**
   * Inserts the picture in the middle of the view as one "insert" action and ends the tool; the
   * new shape's id, or null when the tool is no longer active or its page has gone.
   */
  insert(image: { dataUrl: string; width: number; height: number }): string | null;
  /** Ends the tool without a change (the picker was cancelled or the file failed). */
  abandon(): void;
}

/** A double-click on the surface: the topmost visible shape under it (or null), the document point. */
export interface DblClickEvent {
  shape: string | null;
  point: Vec;
}

/** A key press on the surface as the input router saw it. */
export interface EditorKeyEvent {
  key: string;
  code: string;
  shiftDown: boolean;
  altDown: boolean;
  ctrlDown: boolean;
  metaDown: boolean;
  modDown: boolean;
}

export type { ActionsFacade, FactoryFacade, MadeShape, ShapeValues } from './editorActions';

/** What the menus show of the selection: "all" is false when nothing is selected. */
export interface SelectionFacts {
  count: number;
  /** Some selected shape is a group. */
  anyGroup: boolean;
  allLocked: boolean;
  allHidden: boolean;
  allContainable: boolean;
}

export interface SelectionFacade {
  getShapes(): string[];
  size(): number;
  /** What the menus show of the selection, summed up by the engine in one call. */
  facts(): SelectionFacts;
  /**
   * The named fields of each selected shape, in selection order, in one call, as JSON text of a
   * list of records: `id`, `type`, each named field the shape has, and `closedPath` for path
   * shapes.
   * Equal texts mean none of those fields changed.
   */
  fieldsText(names: readonly string[]): string;
  isSelected(id: string): boolean;
  isChanged(ids: readonly string[] | null | undefined): boolean;
  select(ids: readonly string[], replace?: boolean): void;
  selectArea(x1: number, y1: number, x2: number, y2: number, replace?: boolean): void;
  selectAll(): void;
  deselect(ids: readonly string[]): void;
  deselectAll(): void;
  getBoundingRect(): DocRect;
  getEnclosure(): Vec[];
  /** Listeners get their own copy of the selected ids. */
  readonly onChange: EventSource<string[]>;
}

/** Key descriptor (any case, with "mod", "plus", "minus") -> the name of an editor key command. */
export type KeyTable = Readonly<Record<string, string>>;

export interface KeymapFacade {
  /** Runs the command bound to a normalised descriptor; true when one was bound. */
  handleKey(descriptor: string): boolean;
  /** Like handleKey, but nothing runs while the editor is disabled; repeat: the key is held. */
  handleKeyDown(descriptor: string, repeat?: boolean): boolean;
  /** Binds the table's entries in order; an unknown command name throws and binds nothing. */
  add(table: KeyTable): void;
  /** Unbinds the descriptors (normalised first); ones not bound are ignored. */
  remove(descriptors: readonly string[]): void;
  /** Normalised descriptor -> command name. */
  getKeymap(): Map<string, string>;
}

/** Where the page's editing box shows a box's text: layout pixels, unscaled about its centre. */
export interface TextEditLayout {
  shapeId: string;
  /** Top, right, bottom, left. */
  padding: [number, number, number, number];
  alignItems: 'start' | 'center' | 'end';
  lineHeight: number;
  paragraphSpacing: number;
  fontFamily: string;
  fontSize: number;
  fontWeight: number;
  /** Resolved for the current theme. */
  color: string;
  scale: number;
  left: number;
  top: number;
  width: number;
  height: number;
  textWidth: number;
  textHeight: number;
}

export interface TextEditFacade {
  /** A text-editable box on the current page. */
  canEdit(shapeId: string): boolean;
  /** Hides the box's text on the canvas and opens one "edit-text" action (closing an open edit). */
  open(shapeId: string): TextEditLayout;
  /** Sets the text (a rich-text document) as one transaction of the open action. */
  write(document: JsonValue): TextEditLayout;
  /** Ends the edit and shows the text again; false when none was open. */
  close(): boolean;
  /** The box being edited, or null. */
  getShape(): string | null;
}

/** Where the page's input shows a frame's name: layout pixels, unscaled about its centre. */
export interface FrameNameLayout {
  shapeId: string;
  fontFamily: string;
  fontSize: number;
  fontWeight: number;
  /** Resolved for the current theme. */
  color: string;
  scale: number;
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface FrameNameFacade {
  /** A frame on the current page whose label is its name. */
  canEdit(shapeId: string): boolean;
  /** Hides the frame's label on the canvas and opens one "edit-text" action (closing an open rename). */
  open(shapeId: string): FrameNameLayout;
  /** Sets the name as one transaction of the open action. */
  write(name: string): FrameNameLayout;
  /** Ends the rename and shows the label again; false when none was open. */
  close(): boolean;
  /** The frame being renamed, or null. */
  getShape(): string | null;
}

export interface EditorOptions extends Pick<
  EditorCreateOptions,
  'showDOM' | 'showCreateConnectorController' | 'blankColor' | 'canvasColor' | 'gridColor'
> {
  /** Replaces the animation-frame clock (tests). */
  clock?: FrameClock;
  /** Decides what "mod" means and how "delete" reads ("darwin" or another platform). */
  platform?: string;
  /** Replaces the standard key bindings whole (an empty table binds nothing). */
  keymap?: KeyTable;
  /** Where key presses are listened for; the drawing surface when not given. */
  keymapEventTarget?: EventTarget | null;
  /** How pictures from files and the clipboard are downscaled (over the factory's defaults). */
  imageResize?: ImageResizeOptions;
  /** Replaces the system clipboard (tests). */
  clipboard?: SystemClipboard;
  /** Before pasted shapes are inserted: fetches what drawing them needs (their faces). */
  beforePaste?: (objs: readonly unknown[]) => Promise<unknown>;
}

function guessPlatform(): string {
  return typeof navigator !== 'undefined' && /Mac/.test(navigator.platform) ? 'darwin' : 'linux';
}

export class CanvasEditor {
  readonly surface: WebEditorSurface;
  readonly selection: SelectionFacade;
  readonly onCurrentPageChange: EventSource<string | null>;
  readonly onZoom: EventSource<number>;
  readonly onScroll: EventSource<Vec>;
  readonly onRepaint: EventSource<undefined>;
  readonly onDblClick: EventSource<DblClickEvent>;
  /** Keys the surface's input listeners passed to the engine (bound keys are stopped before). */
  readonly onKeyDown: EventSource<EditorKeyEvent>;
  readonly onDragStart: EventSource<EditorDragEvent>;
  readonly onDrag: EventSource<EditorDragEvent>;
  readonly onDragEnd: EventSource<EditorDragEvent>;
  readonly keymap: KeymapFacade;
  readonly textEdit: TextEditFacade;
  readonly frameName: FrameNameFacade;
  /** A finished action, undo or redo (with the action's name). */
  readonly onAction: EventSource<string>;
  readonly onUndo: EventSource<string>;
  readonly onRedo: EventSource<string>;
  /** The id of the tool that became active. */
  readonly onActiveHandlerChange: EventSource<string>;
  /** Whether the active tool now stays active after each use. */
  readonly onActiveHandlerLockChange: EventSource<boolean>;
  readonly actions: ActionsFacade;
  readonly factory: FactoryFacade;
  /** How pictures are downscaled for image shapes. */
  imageResize: ImageResizeOptions;
  /** The image tool's steps after its file picker (web/imageTool.ts). */
  readonly imageTool: ImageToolFacade;

  private readonly handle: number;
  private readonly keyListener: { dispose(): void };
  private readonly clipboardKeys: { dispose(): void };
  private readonly frames: FrameFlusher;
  private depth = 0;

  constructor(
    private readonly module: EngineModule,
    parent: HTMLElement,
    options: EditorOptions = {},
  ) {
    const services = installServices(module);
    services.overlays.setParent(parent);
    this.surface = new WebEditorSurface(parent);
    const platform = options.platform ?? guessPlatform();
    this.handle = module.editorCreate(this.surface, {
      normalizeKey: (descriptor: string) => normalizeKeyDescriptor(descriptor, platform),
      keymap: options.keymap ? Object.entries(options.keymap) : undefined,
      showDOM: options.showDOM,
      showCreateConnectorController: options.showCreateConnectorController,
      blankColor: options.blankColor,
      canvasColor: options.canvasColor,
      gridColor: options.gridColor,
    });
    // A gesture's layers kept for its next frames are freed when none has come for a while.
    this.frames = new FrameFlusher(() => module.editorFlush(this.handle), options.clock, {
      afterMs: 3000,
      run: () => this.call('pageIdle'),
    });
    this.surface.onFrameRequest = () => this.frames.request();

    // Through the engine's one event binding (a listener that throws is caught and logged there).
    const on = <Name extends keyof EditorEvents & string>(name: Name) =>
      eventSource<EditorEvents, Name>(module, name, this.handle);
    this.onCurrentPageChange = on('editor.onCurrentPageChange');
    this.onZoom = on('editor.onZoom');
    this.onScroll = on('editor.onScroll');
    this.onRepaint = on('editor.onRepaint');
    this.onDblClick = on('editor.onDblClick');
    this.onKeyDown = on('editor.onKeyDown');
    this.onDragStart = on('editor.onDragStart');
    this.onDrag = on('editor.onDrag');
    this.onDragEnd = on('editor.onDragEnd');
    this.onAction = on('editor.onAction');
    this.onUndo = on('editor.onUndo');
    this.onRedo = on('editor.onRedo');
    this.onActiveHandlerChange = on('editor.onActiveHandlerChange');
    this.onActiveHandlerLockChange = on('editor.onActiveHandlerLockChange');
    const call = this.call.bind(this);
    this.selection = {
      getShapes: () => call<string[]>('selection.getShapes'),
      size: () => call<number>('selection.size'),
      facts: () => call<SelectionFacts>('selection.facts'),
      fieldsText: (names) => call<string>('selection.fields', names),
      isSelected: (id) => call<boolean>('selection.isSelected', id),
      isChanged: (ids) => call<boolean>('selection.isChanged', ids ?? []),
      select: (ids, replace = true) => call<void>('selection.select', ids, replace),
      selectArea: (x1, y1, x2, y2, replace = true) =>
        call<void>('selection.selectArea', x1, y1, x2, y2, replace),
      selectAll: () => call<void>('selection.selectAll'),
      deselect: (ids) => call<void>('selection.deselect', ids),
      deselectAll: () => call<void>('selection.deselectAll'),
      getBoundingRect: () => call<DocRect>('selection.getBoundingRect'),
      getEnclosure: () => call<Vec[]>('selection.getEnclosure'),
      onChange: on('editor.selection.onChange'),
    };
    this.keymap = {
      handleKey: (descriptor) => call<boolean>('keymap.handleKey', descriptor),
      handleKeyDown: (descriptor, repeat = false) =>
        call<boolean>('keymap.handleKeyDown', descriptor, repeat),
      add: (table) => call<void>('keymap.add', Object.entries(table)),
      remove: (descriptors) => call<void>('keymap.remove', descriptors),
      getKeymap: () => new Map(call<[string, string][]>('keymap.getKeymap')),
    };
    this.textEdit = {
      canEdit: (shapeId) => call<boolean>('textEdit.canEdit', shapeId),
      open: (shapeId) => call<TextEditLayout>('textEdit.open', shapeId),
      write: (document) => call<TextEditLayout>('textEdit.write', JSON.stringify(document)),
      close: () => call<boolean>('textEdit.close'),
      getShape: () => call<string | null>('textEdit.getShape'),
    };
    this.frameName = {
      canEdit: (shapeId) => call<boolean>('frameName.canEdit', shapeId),
      open: (shapeId) => call<FrameNameLayout>('frameName.open', shapeId),
      write: (name) => call<FrameNameLayout>('frameName.write', name),
      close: () => call<boolean>('frameName.close'),
      getShape: () => call<string | null>('frameName.getShape'),
    };
    this.keyListener = listenForEditorKeys(this.keymap, options.keymapEventTarget ?? this.surface.screen);
    this.imageTool = {
      insert: (image) => call<string | null>('imageTool.insert', image.dataUrl, image.width, image.height),
      abandon: () => call<void>('imageTool.abandon'),
    };
    this.imageResize = options.imageResize ?? {};
    const deps = {
      call,
      imageResize: () => this.imageResize,
      clipboard: options.clipboard,
      beforePaste: options.beforePaste,
    };
    this.actions = makeActionsFacade(deps);
    this.factory = makeFactoryFacade(deps, {
      onShapeInitialize: on('editor.factory.onShapeInitialize'),
      onCreate: on('editor.factory.onCreate'),
    });
    // Cut, copy and paste keys: started here and not waited for; a failure is logged.
    this.clipboardKeys = on('editor.actions.onClipboardRequest').addListener((action) => {
      const run =
        action === 'cut'
          ? this.actions.cut()
          : action === 'copy'
            ? this.actions.copy()
            : this.actions.paste();
      run.catch((error: unknown) => console.error(`The ${action} failed:`, error));
    });
  }

  // Every operation is one entry into the engine; the frame it asked for is drawn when the
  // outermost entry ends (a listener calling back in does not draw half-way).
  private call<T>(name: string, ...args: unknown[]): T {
    this.depth += 1;
    try {
      return this.module.editorCall(this.handle, name, args) as T;
    } finally {
      this.depth -= 1;
      if (this.depth === 0) this.frames.afterEntry();
    }
  }

  /**
   * One DOM event into the engine's input router (web/input.ts): the kind, the position in
   * layout pixels from the surface's left-top corner and four numbers; returns the result bits.
   */
  input(kind: number, x: number, y: number, a = 0, b = 0, c = 0, d = 0): number {
    this.depth += 1;
    try {
      return this.module.editorInput(this.handle, kind, x, y, a, b, c, d);
    } finally {
      this.depth -= 1;
      if (this.depth === 0) this.frames.afterEntry();
    }
  }

  /** A key event into the input router: kind 0 down, 1 up. */
  inputKey(kind: number, key: string, code: string, modifiers: number): number {
    this.depth += 1;
    try {
      return this.module.editorKey(this.handle, kind, key, code, modifiers);
    } finally {
      this.depth -= 1;
      if (this.depth === 0) this.frames.afterEntry();
    }
  }

  // ---- Gestures and tools ----
  /**
   * Ends a running drag as a release where the pointer last was. Key bindings and commands that
   * start an action, undo or redo call this first.
   */
  finishGesture(): void {
    this.call('finishGesture');
  }
  /** Cancels a running drag: what it changed is undone. */
  cancelGesture(): void {
    this.call('cancelGesture');
  }
  gestureRunning(): boolean {
    return this.call('gestureRunning');
  }
  getActiveHandler(): string | null {
    return this.call('getActiveHandler');
  }
  /** A drag of the active tool is cancelled first; an unknown id changes nothing. */
  activateHandler(id: string): void {
    this.call('activateHandler', id);
  }
  activateDefaultHandler(): void {
    this.call('activateDefaultHandler');
  }
  getActiveHandlerLock(): boolean {
    return this.call('getActiveHandlerLock');
  }
  setActiveHandlerLock(lock: boolean): void {
    this.call('setActiveHandlerLock', lock);
  }

  // ---- Mode ----
  getEnabled(): boolean {
    return this.call('getEnabled');
  }
  setEnabled(enabled: boolean): void {
    this.call('setEnabled', enabled);
  }
  focus(): void {
    this.call('focus');
  }
  getDarkMode(): boolean {
    return this.call('getDarkMode');
  }
  setDarkMode(dark: boolean): void {
    this.call('setDarkMode', dark);
  }
  getGridSize(): Vec {
    return this.call('getGridSize');
  }
  /** Throws unless both parts are positive and finite. */
  setGridSize(size: Vec): void {
    this.call('setGridSize', size);
  }
  getShowGrid(): boolean {
    return this.call('getShowGrid');
  }
  setShowGrid(show: boolean): void {
    this.call('setShowGrid', show);
  }
  getSnapToGrid(): boolean {
    return this.call('getSnapToGrid');
  }
  setSnapToGrid(snap: boolean): void {
    this.call('setSnapToGrid', snap);
  }
  getSnapToObjects(): boolean {
    return this.call('getSnapToObjects');
  }
  setSnapToObjects(snap: boolean): void {
    this.call('setSnapToObjects', snap);
  }

  // ---- Pages ----
  getCurrentPage(): string | null {
    return this.call('getCurrentPage');
  }
  setCurrentPage(pageId: string): void {
    this.call('setCurrentPage', pageId);
  }
  getPages(): string[] {
    return this.call('getPages');
  }

  // ---- View ----
  fit(): void {
    this.call('fit');
  }
  /** In surface pixels. */
  getSize(): Vec {
    return this.call('getSize');
  }
  /** In layout pixels. */
  setSize(width: number, height: number): void {
    this.call('setSize', width, height);
  }
  getOrigin(): Vec {
    return this.call('getOrigin');
  }
  setOrigin(x: number, y: number): void {
    this.call('setOrigin', x, y);
  }
  moveOrigin(dx: number, dy: number): void {
    this.call('moveOrigin', dx, dy);
  }
  scroll(dx: number, dy: number): void {
    this.call('scroll', dx, dy);
  }
  getCenter(): Vec {
    return this.call('getCenter');
  }
  getBoundingRect(): DocRect {
    return this.call('getBoundingRect');
  }
  getScale(): number {
    return this.call('getScale');
  }
  /**
   * The union of the selected shapes' display rectangles in layout pixels, each unscaled about
   * its centre (scaled by the view scale it covers the shape); [[0, 0], [0, 0]] without a selection.
   */
  selectionRectInDCS(): DocRect {
    return this.call('selectionRectInDCS');
  }
  /** Clamped to [0.1, 10]; a scale that is not a finite number is ignored. */
  setScale(scale: number): void {
    this.call('setScale', scale);
  }
  zoom(scale = 1): void {
    this.call('zoom', scale);
  }
  fitToScreen(factor = 1, maxScale = 1): void {
    this.call('fitToScreen', factor, maxScale);
  }
  scrollCenterTo(point?: Vec): void {
    this.call('scrollCenterTo', point ?? null);
  }
  scrollToCenter(): void {
    this.call('scrollToCenter');
  }

  // ---- Painting ----
  repaint(drawSelection = true): void {
    this.call('repaint', drawSelection);
  }
  /** Re-renders every page. */
  update(): void {
    this.call('update');
  }
  /** Draws the page again on the next frame. */
  invalidatePage(): void {
    this.call('invalidatePage');
  }
  /** Font faces arrived: text measured before its face came is measured again, and the page
   *  drawn again on the next frame. */
  fontsLoaded(): void {
    this.call('fontsLoaded');
  }
  /** Draws a pending frame now, without waiting for the animation frame. */
  flush(): void {
    this.frames.drawNow();
  }
  getCursor(): string {
    return this.call('getCursor');
  }
  setCursor(cursor: string, angle = 0): void {
    this.call('setCursor', cursor, angle);
  }
  paintStats(): PaintStats {
    return this.call('paintStats');
  }

  // ---- Documents ----
  getDoc(): string | null {
    return this.call('getDoc');
  }
  newDoc(): string {
    return this.call('newDoc');
  }
  /**
   * Loads a document record; nothing happens for null. A record that yields no document or no
   * page throws, and the previous document stays.
   */
  loadFromJSON(record: JsonValue | undefined): void {
    if (record === null || record === undefined) return;
    this.call('loadFromJSON', JSON.stringify(record));
  }
  saveToJSON(): JsonValue {
    return JSON.parse(this.call<string>('saveToJSON')) as JsonValue;
  }
  /** The document's file text, without a round through JavaScript values. */
  saveToText(): string {
    return this.call<string>('saveToJSON');
  }
  /** Loads a document's file text; throws and keeps the previous document when it does not load. */
  loadFromText(text: string): void {
    this.call('loadFromJSON', text);
  }
  /** The document's file bytes (UTF-8), without a round through a JavaScript string. */
  saveToBytes(): Uint8Array {
    return this.call<Uint8Array>('saveToBytes');
  }
  /** Loads a document's file bytes; throws and keeps the previous document when they do not load. */
  loadFromBytes(bytes: Uint8Array): void {
    this.call('loadFromBytes', bytes);
  }
  /** The shape or page with every field, its children's ids and its kind, or null. */
  shape(id: string): ShapeSnapshot | null {
    const record = this.call<ShapeSnapshot | null>('shape', id);
    return record ? (Object.freeze(record) as ShapeSnapshot) : null;
  }
  /** The object's version (moves with every change of it), or null when the document lacks it. */
  objectVersion(id: string): number | null {
    return this.call('objectVersion', id);
  }
  /** A running drag ends first (as a release). */
  undo(): boolean {
    return this.call('undo');
  }
  redo(): boolean {
    return this.call('redo');
  }
  canUndo(): boolean {
    return this.call('canUndo');
  }
  canRedo(): boolean {
    return this.call('canRedo');
  }

  /** A canvas point in device pixels (as a drop reports it) in document coordinates. */
  globalCoordTransformRev(point: Vec): Vec {
    return this.call('canvas.globalCoordTransformRev', point);
  }

  /**
   * The given shapes of the current page (by default the selected ones; the whole page when there
   * are none) as an image file in `options.format`; rejects with the reason when the picture is
   * refused or not encoded.
   */
  async exportImage(options: ExportImageOptions = {}, shapeIds?: readonly string[]): Promise<Blob> {
    const { pageId, ids } = this.exportTarget(shapeIds);
    return renderShapesToImage(this.module, { editor: this.handle }, pageId, ids, options);
  }
  /** As exportImage, as an SVG document; `styleText` goes into its first <defs>. */
  async exportSvg(
    options: ExportImageOptions = {},
    styleText: string | null = null,
    shapeIds?: readonly string[],
  ): Promise<string> {
    const { pageId, ids } = this.exportTarget(shapeIds);
    return renderShapesToSvg(this.module, { editor: this.handle }, pageId, ids, options, styleText);
  }
  private exportTarget(shapeIds: readonly string[] | undefined): { pageId: string; ids: readonly string[] } {
    const pageId = this.getCurrentPage();
    if (pageId === null) throw new Error('The editor shows no page to export');
    return { pageId, ids: shapeIds ?? this.selection.getShapes() };
  }

  /** Releases the editor and removes its surface. */
  dispose(): void {
    this.keyListener.dispose();
    this.clipboardKeys.dispose();
    this.frames.dispose();
    this.module.editorRelease(this.handle);
    this.surface.remove();
  }
}
