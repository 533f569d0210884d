import { useEffect, useRef, useState, type ReactNode } from 'react';
import { useStore } from 'zustand';
import { CheckIcon, ClipboardIcon, DownloadIcon } from '../../ui/icons';
import { Button } from '../../ui/kit/Button';
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from '../../ui/kit/Dialog';
import { Label } from '../../ui/kit/Label';
import { notify } from '../../ui/kit/notify';
import { Slider } from '../../ui/kit/Slider';
import { Switch } from '../../ui/kit/Switch';
import { Tabs, TabsList, TabsTrigger } from '../../ui/kit/Tabs';
import { useSettingsStore } from '../stores';
import { EXPORT_IMAGE_FORMATS, type ExportImageFormat } from '../stores/settingsStore';
import { useDialogActions } from './dialogActions';
import { useExportImageDialogStore } from './dialogStores';

export const CONFIRMATION_MS = 3000;
export const EXPORT_COMMAND = 'file:export-image';
export const COPY_COMMAND = 'edit:copy-image-to-clipboard';

const FORMAT_LABELS: Record<ExportImageFormat, string> = {
  'image/png': 'PNG',
  'image/jpeg': 'JPEG',
  'image/webp': 'WebP',
  'image/svg+xml': 'SVG',
};
const SCALES = [1, 2] as const;
export const MARGIN_RANGE = { min: 0, max: 32, step: 4 } as const;

// A flag that turns itself off after CONFIRMATION_MS; the timer goes with the dialog.
function useConfirmation(): [boolean, () => void] {
  const [on, setOn] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const start = () => {
    clearTimeout(timer.current);
    setOn(true);
    timer.current = setTimeout(() => setOn(false), CONFIRMATION_MS);
  };
  return [on, start];
}

function OptionRow({ label, htmlFor, children }: { label: string; htmlFor?: string; children: ReactNode }) {
  return (
    <div className="flex h-9 items-center justify-between gap-4">
      {htmlFor ? (
        <Label htmlFor={htmlFor}>{label}</Label>
      ) : (
        <span className="text-sm font-medium">{label}</span>
      )}
      {children}
    </div>
  );
}

function Confirmation({ children }: { children: ReactNode }) {
  return (
    <div
      data-slot="export-confirmation"
      className="flex items-center gap-2 rounded-md bg-green-100 px-2 py-1 text-sm text-green-800 dark:bg-green-950 dark:text-green-200"
    >
      <CheckIcon className="size-4" />
      {children}
    </div>
  );
}

export function ExportImageDialog() {
  const open = useStore(useExportImageDialogStore, (s) => s.open);
  const options = useSettingsStore((s) => s.exportImageOptions);
  const setOptions = useSettingsStore((s) => s.setExportImageOptions);
  const actions = useDialogActions();
  const [exported, confirmExport] = useConfirmation();
  const [copied, confirmCopy] = useConfirmation();
  const margin = options.margin ?? 0;

  const commandArgs = () => ({
    shapeIdArray: actions.selectedShapeIds(),
    format: options.format,
    scale: options.scale,
    dark: useSettingsStore.getState().darkMode,
    fillBackground: options.fillBackground,
    margin,
  });
  const report = (what: string, error: unknown) => {
    console.error(what, error);
    notify.error(what, { description: error instanceof Error ? error.message : String(error) });
  };
  const exportImage = async () => {
    if (exported) return;
    try {
      await actions.execute(EXPORT_COMMAND, commandArgs());
      confirmExport();
    } catch (error) {
      report('Failed to export the image', error);
    }
  };
  // Confirmed only once the image is on the clipboard.
  const copyImage = async () => {
    if (copied) return;
    try {
      await actions.execute(COPY_COMMAND, commandArgs());
      confirmCopy();
    } catch (error) {
      report('Failed to copy the image', error);
    }
  };

  return (
    <Dialog open={open} onOpenChange={(next) => useExportImageDialogStore.getState().show(next)}>
      <DialogContent className="w-[420px]" data-dialog="export-image">
        <DialogHeader>
          <DialogTitle className="text-sm">Export Image</DialogTitle>
          <DialogDescription className="sr-only">
            Format, scale, margin and background of the exported image.
          </DialogDescription>
        </DialogHeader>
        <div className="flex flex-col">
          <OptionRow label="Fill background" htmlFor="export-image-fill-background">
            <Switch
              id="export-image-fill-background"
              checked={options.fillBackground}
              onCheckedChange={(fillBackground) => setOptions({ fillBackground })}
            />
          </OptionRow>
          <OptionRow label="Format">
            <Tabs
              value={options.format}
              onValueChange={(format: ExportImageFormat) => setOptions({ format })}
              aria-label="Format"
            >
              <TabsList className="grid grid-cols-4" aria-label="Format">
                {EXPORT_IMAGE_FORMATS.map((format) => (
                  <TabsTrigger key={format} value={format} data-format={format}>
                    {FORMAT_LABELS[format]}
                  </TabsTrigger>
                ))}
              </TabsList>
            </Tabs>
          </OptionRow>
          <OptionRow label="Scale">
            <Tabs
              value={String(options.scale)}
              onValueChange={(value: string) => setOptions({ scale: Number.parseInt(value, 10) })}
            >
              <TabsList className="grid grid-cols-2" aria-label="Scale">
                {SCALES.map((scale) => (
                  <TabsTrigger key={scale} value={String(scale)} data-scale={scale}>
                    {scale}x
                  </TabsTrigger>
                ))}
              </TabsList>
            </Tabs>
          </OptionRow>
          <OptionRow label="Margin">
            <Slider
              className="w-40"
              aria-label="Margin"
              min={MARGIN_RANGE.min}
              max={MARGIN_RANGE.max}
              step={MARGIN_RANGE.step}
              value={margin}
              onValueChange={(value) => {
                const next = typeof value === 'number' ? value : value[0];
                if (next !== undefined) setOptions({ margin: next });
              }}
            />
          </OptionRow>
        </div>
        <div className="flex h-9 items-center gap-2" aria-live="polite">
          {copied && <Confirmation>Copied to clipboard!</Confirmation>}
          {exported && <Confirmation>Exported to the downloads folder!</Confirmation>}
        </div>
        <div className="grid grid-cols-2 gap-2">
          <Button size="sm" data-action="export" onClick={() => void exportImage()}>
            {exported ? <CheckIcon /> : <DownloadIcon />}
            Export
          </Button>
          <Button
            size="sm"
            data-action="copy"
            disabled={options.format === 'image/svg+xml'}
            onClick={() => void copyImage()}
          >
            {copied ? <CheckIcon /> : <ClipboardIcon />}
            Copy to clipboard
          </Button>
        </div>
      </DialogContent>
    </Dialog>
  );
}
