#!/usr/bin/env python3
"""An independent reading of a FIBEX file with the standard XML library, for comparing with the
program's --dump of the same file.

    fibex_rows.py FILE [CLUSTER]   rows of the cluster (default 0; -1: the node of a file without clusters)
    fibex_rows.py --nodes FILE     cluster indices of the nodes the tree shows under the file, one a line

Rows are written as the dump writes them (17 tab-separated cells, reading order, no header), in the
file's declared encoding. The rules are the reader's as a FIBEX user states them: every channel a
cluster names is the cluster's; a channel without ID is known by its SHORT-NAME; a signal shows under
the cluster whose frame triggering sends it; in the PDU layout a signal that no cluster sends shows under
every node; scaling is the first compu scale with rational coefficients, n0/d0 and n1/d0.
"""

import re
import sys
import xml.etree.ElementTree as ET


def local(tag):
    return tag.rsplit('}', 1)[-1]


def children(element, name):
    return [c for c in element if isinstance(c.tag, str) and local(c.tag) == name]


def child(element, name):
    found = children(element, name)
    return found[0] if found else None


def path(element, *names):
    """Every element reached by the chain of local names, in document order."""
    level = [element]
    for name in names:
        level = [c for e in level for c in children(e, name)]
    return level


def leaf_text(element):
    """The text of a leaf element, None for an empty or non-leaf one (the reader sees no text then)."""
    if element is None or len(element) > 0 or not element.text:
        return None
    return element.text


def attribute(element, name):
    if element is None:
        return ''
    for key, value in element.attrib.items():
        if local(key) == name:
            return value
    return ''


def integer(text):
    """The leading decimal integer, wrapped to 32 bits like the reader's."""
    match = re.match(r'[ \t\n\v\f\r]*([+-]?)(\d*)', text)
    digits = match.group(2)
    if not digits:
        return 0
    value = int(digits) % 2**32
    if match.group(1) == '-':
        value = (-value) % 2**32
    return value - 2**32 if value >= 2**31 else value


def number_of(element, default):
    text = leaf_text(element)
    return default if text is None else integer(text)


def real(text):
    match = re.match(r'[ \t\n\v\f\r]*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)', text or '')
    return float(match.group(1)) if match else 0.0


def format_g(value):
    text = '%g' % value
    # Three exponent digits, as the measurement application expects.
    return re.sub(r'e([+-])(\d+)$', lambda m: 'e%s%03d' % (m.group(1), int(m.group(2))), text)


def xml_true(text):
    return text is not None and text.strip(' \t\r\n') in ('true', '1')


class Fibex:
    def __init__(self, root):
        self.version = None
        for key, value in root.attrib.items():
            if local(key) == 'VERSION':
                parts = [integer(p) if p else 0 for p in (value.split('.') + ['', ''])[:3]]
                self.version = (100 * parts[0] + 10 * parts[1] + parts[2]) % 2**32
                if self.version >= 2**31:
                    self.version -= 2**32
        elements = path(root, 'ELEMENTS')
        processing = path(root, 'PROCESSING-INFORMATION') + [p for e in elements for p in children(e, 'PROCESSING-INFORMATION')]
        self.project = leaf_text(child(child(root, 'PROJECT'), 'SHORT-NAME')) if child(root, 'PROJECT') is not None else None

        self.clusters = []
        cluster_of_channel = {}
        for cluster in [c for e in elements for c in path(e, 'CLUSTERS', 'CLUSTER')]:
            name = leaf_text(child(cluster, 'SHORT-NAME')) or ''
            for ref in path(cluster, 'CHANNEL-REFS', 'CHANNEL-REF'):
                cluster_of_channel.setdefault(attribute(ref, 'ID-REF'), len(self.clusters))
            self.clusters.append(name)

        self.triggerings = []
        for channel in [c for e in elements for c in path(e, 'CHANNELS', 'CHANNEL')]:
            channel_id = attribute(channel, 'ID') or leaf_text(child(channel, 'SHORT-NAME')) or ''
            cluster = cluster_of_channel.get(channel_id, -1)
            for trig in path(channel, 'FRAME-TRIGGERINGS', 'FRAME-TRIGGERING'):
                timing = path(trig, 'TIMINGS', 'ABSOLUTELY-SCHEDULED-TIMING')
                timing = timing[0] if timing else None
                self.triggerings.append({
                    'cluster': cluster,
                    'slot': number_of(child(timing, 'SLOT-ID'), -2) if timing is not None else -2,
                    'base': number_of(child(timing, 'BASE-CYCLE'), -1) if timing is not None else -1,
                    'rep': number_of(child(timing, 'CYCLE-REPETITION'), -1) if timing is not None else -1,
                    'pdu_pos': (number_of(child(child(timing, 'MANUFACTURER-EXTENSION'), 'PDU-POSITION'), 0) * 8
                                if timing is not None and child(timing, 'MANUFACTURER-EXTENSION') is not None else 0),
                    'id': number_of(child(child(trig, 'IDENTIFIER'), 'IDENTIFIER-VALUE'), -2)
                          if child(trig, 'IDENTIFIER') is not None else -2,
                    'frame': attribute(child(trig, 'FRAME-REF'), 'ID-REF'),
                })

        def instances(owner):
            return [{'ref': attribute(child(i, 'SIGNAL-REF'), 'ID-REF'),
                     'bit': number_of(child(i, 'BIT-POSITION'), 0),
                     'hl': xml_true(leaf_text(child(i, 'IS-HIGH-LOW-BYTE-ORDER')))}
                    for i in path(owner, 'SIGNAL-INSTANCES', 'SIGNAL-INSTANCE')]

        self.pdus = [{'id': attribute(p, 'ID'), 'bytes': number_of(child(p, 'BYTE-LENGTH'), 0), 'instances': instances(p)}
                     for e in elements for p in path(e, 'PDUS', 'PDU')]
        self.frames = [{'id': attribute(f, 'ID'), 'bytes': number_of(child(f, 'BYTE-LENGTH'), 0),
                        'instances': instances(f),
                        'pdus': [(attribute(child(i, 'PDU-REF'), 'ID-REF'), number_of(child(i, 'BIT-POSITION'), 0))
                                 for i in path(f, 'PDU-INSTANCES', 'PDU-INSTANCE')]}
                       for e in elements for f in path(e, 'FRAMES', 'FRAME')]
        self.signals = []
        for s in [s for e in elements for s in path(e, 'SIGNALS', 'SIGNAL')]:
            # DESC and CODING-REF share where their text goes: the first of them in the signal.
            description = None
            for c in s:
                if isinstance(c.tag, str) and local(c.tag) in ('DESC', 'CODING-REF'):
                    text = leaf_text(c)
                    if text is not None:
                        description = text
            self.signals.append({'id': attribute(s, 'ID'), 'short': leaf_text(child(s, 'SHORT-NAME')) or '',
                                 'long': leaf_text(child(s, 'LONG-NAME')) or '', 'desc': description or '',
                                 'coding': attribute(child(s, 'CODING-REF'), 'ID-REF')})
        self.codings = [self.coding(c) for p in processing for c in path(p, 'CODINGS', 'CODING')]
        self.units = [{'id': attribute(u, 'ID'), 'short': leaf_text(child(u, 'SHORT-NAME')) or '',
                       'display': leaf_text(child(u, 'DISPLAY-NAME')),
                       'has_display': child(u, 'DISPLAY-NAME') is not None}
                      for p in processing for unit_spec in children(p, 'UNIT-SPEC')
                      for u in path(unit_spec, 'UNITS', 'UNIT') + children(unit_spec, 'UNIT')]

    @staticmethod
    def coding(element):
        coded = child(element, 'CODED-TYPE')
        base = ''
        if coded is not None:
            for position, (key, value) in enumerate(coded.attrib.items()):
                if local(key) == 'BASE-DATA-TYPE' and position < 10:
                    base = value
                    break
        methods = path(element, 'COMPU-METHODS', 'COMPU-METHOD')
        unit_ref = ''
        lower = upper = ''
        rational = None
        for method in methods:
            for ref in children(method, 'UNIT-REF'):
                unit_ref = attribute(ref, 'ID-REF')
            for constr in path(method, 'PHYS-CONSTRS', 'SCALE-CONSTR'):
                lower = leaf_text(child(constr, 'LOWER-LIMIT')) or lower
                upper = leaf_text(child(constr, 'UPPER-LIMIT')) or upper
            for scale in path(method, 'COMPU-INTERNAL-TO-PHYS', 'COMPU-SCALES', 'COMPU-SCALE'):
                coeffs = child(scale, 'COMPU-RATIONAL-COEFFS')
                if coeffs is not None and rational is None:
                    numerators = [leaf_text(v) for v in path(coeffs, 'COMPU-NUMERATOR', 'V')]
                    denominators = [leaf_text(v) for v in path(coeffs, 'COMPU-DENOMINATOR', 'V')]
                    rational = ([n for n in numerators if n is not None],
                                next((d for d in denominators if d is not None), ''))
        return {'id': attribute(element, 'ID'), 'base': base,
                'bits': number_of(child(coded, 'BIT-LENGTH'), 0) if coded is not None else 0,
                'unit': unit_ref, 'lower': lower, 'upper': upper, 'scaling': Fibex.scaling(rational)}

    @staticmethod
    def scaling(rational):
        if rational is None:
            return ('0', '1')
        numerators, denominator = rational
        d = real(denominator) or 1.0

        def coefficient(i):
            if i >= len(numerators):
                return '0'
            return numerators[i] if d == 1.0 else format_g(real(numerators[i]) / d)
        return (coefficient(0), coefficient(1))

    def frame_layout(self):
        if self.version is not None:
            return 200 <= self.version <= 299
        if any(f['pdus'] for f in self.frames):
            return False
        if any(f['instances'] for f in self.frames):
            return True
        return not any(p['instances'] for p in self.pdus)

    def last_triggering(self, frame_id, cluster=None):
        found = None
        for t in self.triggerings:
            if t['frame'] == frame_id and (cluster is None or t['cluster'] == cluster):
                found = t
        return found

    def row(self, signal):
        return {'cluster': -1, 'slot': -1, 'id': -1, 'pdu_pos': -1, 'base': -1, 'rep': -1,
                'short': signal['short'], 'long': signal['long'], 'desc': signal['desc'], 'unit': '',
                'lower': '', 'upper': '', 'bytes': -1, 'bit': -1, 'bits': -1, 'hl': True, 'type': '',
                'offset': '', 'factor': ''}

    def apply_codings(self, signal, row):
        found = False
        for c in self.codings:
            if c['id'] != signal['coding']:
                continue
            found = True
            row.update(bits=c['bits'], type=c['base'], lower=c['lower'], upper=c['upper'],
                       offset=c['scaling'][0], factor=c['scaling'][1])
            if c['unit']:
                unit = next((u for u in self.units if u['id'] == c['unit']), None)
                if unit is not None:
                    row['unit'] = (unit['display'] or '') if unit['has_display'] else unit['short']
        return found

    @staticmethod
    def first_instance(owner, signal_id):
        return next((i for i in owner['instances'] if i['ref'] == signal_id), None)

    def frame_rows(self, cluster):
        rows = []
        for signal in self.signals:
            row = self.row(signal)
            if self.apply_codings(signal, row):
                for frame in self.frames:
                    instance = self.first_instance(frame, signal['id'])
                    if instance is None:
                        continue
                    row.update(bytes=frame['bytes'], bit=instance['bit'], hl=instance['hl'])
                    t = self.last_triggering(frame['id'])
                    if t is not None:
                        row.update(cluster=t['cluster'], slot=t['slot'], id=t['id'], pdu_pos=t['pdu_pos'],
                                   base=t['base'], rep=t['rep'])
                        break
            if row['cluster'] == cluster:
                rows.append(row)
        return rows

    def place_in_pdus(self, signal, row, cluster):
        """cluster None: over all triggerings. True when a triggering was found."""
        for pdu in self.pdus:
            instance = self.first_instance(pdu, signal['id'])
            if instance is None:
                continue
            row.update(bytes=pdu['bytes'], bit=instance['bit'], hl=instance['hl'])
            sent = None
            for frame in self.frames:
                for pdu_ref, bit in frame['pdus']:
                    if pdu_ref != pdu['id']:
                        continue
                    t = self.last_triggering(frame['id'], cluster)
                    if cluster is None or t is not None:
                        row['pdu_pos'] = bit
                    if t is not None:
                        sent = t
            if sent is not None:
                row.update(slot=sent['slot'], id=sent['id'], base=sent['base'], rep=sent['rep'])
                return True
        return False

    def sent_in_a_cluster(self, signal):
        for pdu in self.pdus:
            if self.first_instance(pdu, signal['id']) is None:
                continue
            for frame in self.frames:
                if any(ref == pdu['id'] for ref, _ in frame['pdus']) and any(
                        t['frame'] == frame['id'] and t['cluster'] >= 0 for t in self.triggerings):
                    return True
        return False

    def pdu_rows(self, cluster):
        rows = []
        for signal in self.signals:
            row = self.row(signal)
            has_coding = self.apply_codings(signal, row)
            placed = dict(row)
            if not self.sent_in_a_cluster(signal):
                self.place_in_pdus(signal, placed, None)
            elif cluster == -1 or not self.place_in_pdus(signal, placed, cluster):
                continue
            if has_coding:
                row = placed
            row['cluster'] = cluster
            rows.append(row)
        return rows

    def rows(self, cluster):
        if self.version is not None and self.version < 200:
            return []
        return self.frame_rows(cluster) if self.frame_layout() else self.pdu_rows(cluster)

    def nodes(self):
        if self.clusters:
            return list(range(len(self.clusters)))
        if self.signals and (self.version is None or self.version >= 200):
            return [-1]
        return []


def cells(row):
    start = '%d' % row['bit'] + ('+%d' % row['pdu_pos'] if row['pdu_pos'] >= 1 else '')
    return [row['short'], row['long'], row['desc'], row['unit'], row['lower'], row['upper'],
            '%d' % row['slot'], '%d' % row['base'], '%d' % row['rep'], '%d' % row['id'], '%d' % row['bytes'],
            start, '%d' % row['bits'], row['type'], 'Big Endian' if row['hl'] else 'Little Endian',
            row['factor'], row['offset']]


def escape(text):
    return text.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n').replace('\r', '\\r')


def declared_encoding(data):
    match = re.match(rb'(\xef\xbb\xbf)?<\?xml[^>]*encoding\s*=\s*["\']([^"\']+)', data)
    name = match.group(2).decode('ascii').lower() if match else 'utf-8'
    return {'iso-8859-1': 'latin-1', 'windows-1252': 'cp1252', 'cp1252': 'cp1252'}.get(name, 'utf-8')


def main(args):
    nodes = args[0] == '--nodes'
    if nodes:
        args = args[1:]
    with open(args[0], 'rb') as f:
        data = f.read()
    fibex = Fibex(ET.fromstring(data))
    out = sys.stdout.buffer
    if nodes:
        out.write(''.join('%d\n' % n for n in fibex.nodes()).encode())
        return
    encoding = declared_encoding(data)
    for row in fibex.rows(int(args[1]) if len(args) > 1 else 0):
        out.write(('\t'.join(escape(c) for c in cells(row)) + '\n').encode(encoding, 'replace'))


if __name__ == '__main__':
    main(sys.argv[1:])
