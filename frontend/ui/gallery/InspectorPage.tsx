// The style inspector over sample selections; changes apply to the samples, so every row and
// popover can be tried and shot.
import { useState } from 'react';
import type { StyleProps, StyleRecord } from '../../app/inspector/inspectorModel';
import { StyleInspector } from '../../app/inspector/StyleInspector';
import { Section } from './Section';

const SAMPLES: readonly {
  id: string;
  title: string;
  tool: string;
  records: StyleRecord[];
  defaults?: boolean;
}[] = [
  {
    id: 'rectangle-line',
    title: 'Rectangle and line',
    tool: 'Select',
    records: [
      {
        type: 'Rectangle',
        fillColor: '$red4',
        fillStyle: 'hachure',
        strokeColor: '$foreground',
        strokeWidth: 2,
        roughness: 1,
        strokePattern: [],
        corners: [8, 8, 8, 8],
        fontFamily: 'Quillaine',
        fontSize: 20,
        horzAlign: 'center',
        vertAlign: 'middle',
        opacity: 1,
      },
      {
        type: 'Line',
        strokeColor: '$foreground',
        strokeWidth: 2,
        roughness: 1,
        strokePattern: [],
        lineType: 'straight',
        headEndType: 'arrow',
        tailEndType: 'diamond',
        opacity: 1,
      },
    ],
  },
  {
    id: 'text',
    title: 'Text',
    tool: 'Select',
    records: [
      {
        type: 'Text',
        strokeColor: '$blue9',
        fontFamily: 'Inter',
        fontSize: 28,
        horzAlign: 'left',
        vertAlign: 'top',
        opacity: 0.7,
      },
    ],
  },
  {
    id: 'highlighter-defaults',
    title: 'Highlighter tool defaults',
    tool: 'Highlighter',
    defaults: true,
    records: [{ type: 'Highlighter', strokeColor: '$yellow9', strokeWidth: 28, opacity: 0.5 }],
  },
  { id: 'image', title: 'Image', tool: 'Select', records: [{ type: 'Image', opacity: 1 }] },
];

function Sample({ sample, darkMode }: { sample: (typeof SAMPLES)[number]; darkMode: boolean }) {
  const [records, setRecords] = useState(sample.records);
  const apply = (props: StyleProps) => setRecords((list) => list.map((record) => ({ ...record, ...props })));
  return (
    <div className="flex flex-col gap-1">
      <span className="text-xs text-muted-foreground">{sample.title}</span>
      <div
        data-inspector-sample={sample.id}
        className="relative h-[600px] w-44 rounded-md border border-dashed"
      >
        <StyleInspector
          selection={records}
          activeTool={sample.tool}
          toolDefaults={sample.defaults}
          darkMode={darkMode}
          onChange={apply}
        />
      </div>
    </div>
  );
}

export function InspectorPage({ darkMode }: { darkMode: boolean }) {
  return (
    <Section title="Sample selections">
      {SAMPLES.map((sample) => (
        <Sample key={sample.id} sample={sample} darkMode={darkMode} />
      ))}
    </Section>
  );
}
