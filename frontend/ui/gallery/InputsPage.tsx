import { useRef, useState } from 'react';
import {
  Breadcrumb,
  BreadcrumbItem,
  BreadcrumbList,
  BreadcrumbPage,
  BreadcrumbSeparator,
} from '../kit/Breadcrumb';
import { Button } from '../kit/Button';
import { EditableLabel, type EditableLabelHandle } from '../kit/EditableLabel';
import { Input } from '../kit/Input';
import { Label } from '../kit/Label';
import { ScrollArea } from '../kit/ScrollArea';
import { Separator } from '../kit/Separator';
import { Slider } from '../kit/Slider';
import { Switch } from '../kit/Switch';
import { Tabs, TabsContent, TabsList, TabsTrigger } from '../kit/Tabs';
import { TextField } from '../kit/TextField';
import { Row, Section } from './Section';

export function InputsPage() {
  const [name, setName] = useState('Untitled sketch');
  const [width, setWidth] = useState('240');
  const [opacity, setOpacity] = useState<readonly number[]>([0.5]);
  const [committed, setCommitted] = useState('');
  const [grid, setGrid] = useState(true);
  const label = useRef<EditableLabelHandle>(null);
  return (
    <>
      <Section title="Input and Label">
        <div className="flex w-72 flex-col gap-2">
          <Label htmlFor="gallery-input">Folder name</Label>
          <Input id="gallery-input" placeholder="Type a name" />
          <Input aria-label="Disabled input" disabled value="Disabled" readOnly />
          <Input aria-label="Invalid input" aria-invalid defaultValue="a/b" />
        </div>
      </Section>
      <Section title="TextField and EditableLabel">
        <div className="flex w-56 flex-col gap-2">
          <TextField label="W" title="Width" value={width} onChange={setWidth} />
          <TextField aria-label="Plain field" value="No label" />
          <TextField aria-label="Disabled field" value="Disabled" disabled />
        </div>
        <div className="flex flex-col gap-2">
          <EditableLabel
            ref={label}
            value={name}
            onValueChange={setName}
            aria-label="Document name"
            className="text-sm"
          />
          <Button size="sm" variant="outline" onClick={() => label.current?.startEdit()}>
            Rename
          </Button>
        </div>
      </Section>
      <Section title="Switch and Slider">
        <div className="flex flex-col gap-3">
          <Row label="switch">
            <Switch aria-label="Show grid" checked={grid} onCheckedChange={setGrid} />
            <span id="switch-state" className="text-xs">
              {grid ? 'on' : 'off'}
            </span>
            <Switch aria-label="Off switch" defaultChecked={false} />
            <Switch aria-label="Disabled switch" disabled />
          </Row>
          <Row label="slider">
            <div className="w-48">
              <Slider
                aria-label="Opacity"
                value={opacity}
                min={0}
                max={1}
                step={0.1}
                onValueChange={(value) => setOpacity(typeof value === 'number' ? [value] : value)}
                onValueCommitted={(value) => setCommitted(String(value))}
              />
            </div>
            <span id="slider-state" className="text-xs">
              {opacity.join(',')} / {committed}
            </span>
          </Row>
          <Row label="range">
            <div className="w-48">
              <Slider aria-label="Range" />
            </div>
            <div className="w-48">
              <Slider aria-label="Disabled slider" defaultValue={[30]} disabled />
            </div>
          </Row>
        </div>
        <div className="h-48">
          <Slider aria-label="Vertical" orientation="vertical" defaultValue={[40]} />
        </div>
      </Section>
      <Section title="Separator, Tabs, ScrollArea, Breadcrumb">
        <div className="flex h-10 items-center gap-3 text-sm">
          Left <Separator orientation="vertical" /> Right
        </div>
        <div className="w-64">
          <Separator />
        </div>
        <Tabs defaultValue="one" className="w-72">
          <TabsList className="w-full">
            <TabsTrigger value="one">One</TabsTrigger>
            <TabsTrigger value="two">Two</TabsTrigger>
            <TabsTrigger value="three" disabled>
              Three
            </TabsTrigger>
          </TabsList>
          <TabsContent value="one" className="text-sm">
            First panel
          </TabsContent>
          <TabsContent value="two" className="text-sm">
            Second panel
          </TabsContent>
        </Tabs>
        <ScrollArea className="h-32 w-48 rounded-md border">
          <div className="p-3 text-sm">
            {Array.from({ length: 20 }, (_, i) => (
              <div key={i}>Item {i + 1}</div>
            ))}
          </div>
        </ScrollArea>
        <Breadcrumb aria-label="Sample breadcrumb">
          <BreadcrumbList>
            <BreadcrumbItem>Projects</BreadcrumbItem>
            <BreadcrumbSeparator />
            <BreadcrumbItem>{'<b>Not bold</b>'}</BreadcrumbItem>
            <BreadcrumbSeparator />
            <BreadcrumbItem>
              <BreadcrumbPage>Sketches</BreadcrumbPage>
            </BreadcrumbItem>
          </BreadcrumbList>
        </Breadcrumb>
      </Section>
    </>
  );
}
