import { useState } from 'react';
import { Button } from '../kit/Button';
import { Popover, PopoverContent, PopoverTrigger } from '../kit/Popover';
import { ColorPalette } from '../color/ColorPalette';
import { ColorPicker } from '../color/ColorPicker';
import { ColorSwatch } from '../color/ColorSwatch';
import { basicPalette, fullPalette } from '../color/palettes';
import { Row, Section } from './Section';

export function ColorsPage({ darkMode }: { darkMode: boolean }) {
  const [value, setValue] = useState('$blue9');
  const [report, setReport] = useState('');
  const onChange = (color: string, final: boolean) => {
    setValue(color);
    setReport(`${color} ${final ? 'final' : 'moving'}`);
  };
  return (
    <>
      <Section title="Swatches">
        <div className="flex flex-col gap-2">
          <Row label="fill">
            {['$background', '$foreground', '$transparent', '$red9', '#3b82f6', '$nosuchcolour'].map((v) => (
              <ColorSwatch key={v} darkMode={darkMode} value={v} onClick={onChange.bind(null, v, true)} />
            ))}
          </Row>
          <Row label="ring">
            {['$foreground', '$gray9', '$red9', '$blue9', '$green9'].map((v) => (
              <ColorSwatch key={v} darkMode={darkMode} value={v} ring title={`Ring ${v}`} />
            ))}
          </Row>
          <Row label="square">
            <ColorSwatch
              darkMode={darkMode}
              value="$background"
              className="size-6 rounded-sm"
              title="Square background"
            />
            <ColorSwatch darkMode={darkMode} value="$red4" className="size-6 rounded-sm" title="Square red" />
          </Row>
        </div>
      </Section>
      <Section title="Palettes">
        <ColorPalette darkMode={darkMode} palette={basicPalette} onClick={(v) => onChange(v, true)} />
        <ColorPalette
          darkMode={darkMode}
          palette={fullPalette}
          className="gap-0"
          itemClassName="size-4 rounded-none"
          onClick={(v) => onChange(v, true)}
        />
      </Section>
      <Section title="Colour picker">
        {(['basic', 'all', 'rgb'] as const).map((tab) => (
          <div key={tab} className="w-60 rounded-md border p-3" id={`picker-${tab}`}>
            <ColorPicker darkMode={darkMode} value={value} onChange={onChange} defaultTab={tab} />
          </div>
        ))}
        <div className="flex flex-col gap-2 text-sm">
          <span>
            value: <code id="color-value">{value}</code>
          </span>
          <span>
            report: <code id="color-report">{report}</code>
          </span>
          <Button size="sm" variant="outline" id="reset-color" onClick={() => setValue('$blue9')}>
            Reset to $blue9
          </Button>
        </div>
      </Section>
      <Section title="Palette popover">
        <Popover>
          <PopoverTrigger render={<Button variant="outline" id="open-palette" />}>
            Full palette
          </PopoverTrigger>
          <PopoverContent side="right" align="start" className="w-auto" id="palette-popover">
            <ColorPalette
              darkMode={darkMode}
              palette={fullPalette}
              className="gap-0"
              itemClassName="size-4 rounded-none"
            />
          </PopoverContent>
        </Popover>
      </Section>
    </>
  );
}
