import { useState } from 'react';
import { Button } from '../kit/Button';
import {
  Dialog,
  DialogClose,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
  DialogTrigger,
} from '../kit/Dialog';
import { Input } from '../kit/Input';
import { notify } from '../kit/notify';
import { Popover, PopoverContent, PopoverTrigger } from '../kit/Popover';
import {
  Sheet,
  SheetContent,
  SheetDescription,
  SheetHeader,
  SheetTitle,
  SheetTrigger,
  type SheetSide,
} from '../kit/Sheet';
import { Section } from './Section';

const SIDES: readonly SheetSide[] = ['left', 'right', 'top', 'bottom'];

export function OverlaysPage() {
  const [plainOpen, setPlainOpen] = useState(false);
  return (
    <>
      <Section title="Dialog">
        <Dialog>
          <DialogTrigger render={<Button variant="outline" id="open-dialog" />}>Open dialog</DialogTrigger>
          <DialogContent>
            <DialogHeader>
              <DialogTitle>Rename folder</DialogTitle>
              <DialogDescription>Names become folder names on disk.</DialogDescription>
            </DialogHeader>
            <Input aria-label="New name" defaultValue="Sketches" />
            <DialogFooter>
              <DialogClose render={<Button variant="outline" />}>Cancel</DialogClose>
              <Button>Rename</Button>
            </DialogFooter>
          </DialogContent>
        </Dialog>
        <Dialog open={plainOpen} onOpenChange={setPlainOpen}>
          <DialogTrigger render={<Button variant="outline" />}>Dialog without cross</DialogTrigger>
          <DialogContent showCloseButton={false}>
            <DialogTitle>No close button</DialogTitle>
            <DialogDescription>Escape or the button below closes it.</DialogDescription>
            <Button onClick={() => setPlainOpen(false)}>Done</Button>
          </DialogContent>
        </Dialog>
      </Section>
      <Section title="Sheet">
        {SIDES.map((side) => (
          <Sheet key={side}>
            <SheetTrigger render={<Button variant="outline" />}>Sheet {side}</SheetTrigger>
            <SheetContent side={side}>
              <SheetHeader>
                <SheetTitle>Sheet from the {side}</SheetTitle>
                <SheetDescription>Slides in from its side.</SheetDescription>
              </SheetHeader>
            </SheetContent>
          </Sheet>
        ))}
      </Section>
      <Section title="Popover">
        <Popover>
          <PopoverTrigger render={<Button variant="outline" id="open-popover" />}>
            Open popover
          </PopoverTrigger>
          <PopoverContent>
            <p className="m-0 text-sm">A popover with the page&apos;s pop-up colours.</p>
          </PopoverContent>
        </Popover>
      </Section>
      <Section title="Toast">
        <Button variant="outline" onClick={() => notify.message('Saved "<i>sketch</i>.velmo"')}>
          Show notice
        </Button>
        <Button
          variant="outline"
          onClick={() => notify.error('Failed to save file', { description: 'Disk full' })}
        >
          Show error
        </Button>
      </Section>
    </>
  );
}
