#!/usr/bin/env python3
"""An independent reading of a FIBEX file with the standard XML library, for comparing with the
program's --dump of the same file.

    fibex_rows.py [--columns all] FILE [CLUSTER]   rows of the cluster (default 0; -1: the node of a
                                                   file without clusters)
    fibex_rows.py --nodes FILE     cluster indices of the nodes the tree shows under the file, one a line

Rows are written as the dump writes them (17 tab-separated cells, with --columns all the 22 with the
signal's context; reading order, no header), in the file's declared encoding. The rules are the
reader's as a FIBEX user states them: every channel a cluster names is the cluster's; a channel without
ID is known by its SHORT-NAME; in both layouts a signal that some cluster sends shows under each cluster
that sends it, any other under every node; a multiplexer PDU sends the PDUs of its static and dynamic
part in its frame; scaling is the first compu scale with rational coefficients, n0/d0 and n1/d0, and the
unit that of the same compu method; the cycle time is the triggering's cyclic repetition.
"""

import decimal
import math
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


def shortest_g(value):
    """%g's layout with a three-digit exponent, with every digit the shortest text that reads back as
    the same double needs (repr gives those digits)."""
    if math.isnan(value):
        return '-nan' if math.copysign(1.0, value) < 0 else 'nan'
    if math.isinf(value):
        return 'inf' if value > 0 else '-inf'
    sign = '-' if math.copysign(1.0, value) < 0 else ''
    if value == 0:
        return sign + '0'
    _, digit_tuple, exponent = decimal.Decimal(repr(abs(value))).normalize().as_tuple()
    digits = ''.join(str(d) for d in digit_tuple)
    power = len(digits) + exponent - 1  # of the first digit
    if -4 <= power < 6:
        if power < 0:
            return sign + '0.' + '0' * (-power - 1) + digits
        whole = power + 1
        return sign + digits[:whole] + '0' * (whole - len(digits)) + ('.' + digits[whole:] if len(digits) > whole else '')
    return (sign + digits[0] + ('.' + digits[1:] if len(digits) > 1 else '') + 'e' + ('-' if power < 0 else '+') +
            '%03d' % abs(power))


DURATION = re.compile(r'P(?:([0-9]+)Y)?(?:([0-9]+)M)?(?:([0-9]+)D)?(?:T(?:([0-9]+)H)?(?:([0-9]+)M)?(?:([0-9]+)(?:\.([0-9]+))?S)?)?$')


def duration_nanoseconds(text):
    """The nanoseconds of an xs:duration; None for no duration, a negative one, years or months."""
    text = text.strip(' \t\r\n')
    match = DURATION.match(text)
    if not match or text.endswith('T') or not any(g is not None for g in match.groups()):
        return None
    years, months, days, hours, minutes, seconds, fraction = match.groups()
    if int(years or 0) or int(months or 0):
        return None
    total = ((int(days or 0) * 24 + int(hours or 0)) * 60 + int(minutes or 0)) * 60 + int(seconds or 0)
    nanoseconds = total * 10**9 + int(((fraction or '') + '0' * 9)[:9])
    return nanoseconds if nanoseconds < 2**63 else None


def milliseconds_text(nanoseconds):
    if nanoseconds is None:
        return ''
    whole, part = divmod(nanoseconds, 10**6)
    return '%d' % whole + ('.' + ('%06d' % part).rstrip('0') if part else '')


def last(element, name):
    found = children(element, name) if element is not None else []
    return found[-1] if found else None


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
                    'cycle': self.cycle_time(trig),
                })

        def instances(owner):
            return [{'ref': attribute(child(i, 'SIGNAL-REF'), 'ID-REF'),
                     'bit': number_of(child(i, 'BIT-POSITION'), 0),
                     'hl': xml_true(leaf_text(child(i, 'IS-HIGH-LOW-BYTE-ORDER')))}
                    for i in path(owner, 'SIGNAL-INSTANCES', 'SIGNAL-INSTANCE')]

        self.pdus = [{'id': attribute(p, 'ID'), 'bytes': number_of(child(p, 'BYTE-LENGTH'), 0), 'instances': instances(p),
                      'name': leaf_text(last(p, 'SHORT-NAME')) or ''}
                     for e in elements for p in path(e, 'PDUS', 'PDU')]
        self.multiplexers = {}
        for pdu in [p for e in elements for p in path(e, 'PDUS', 'PDU')]:
            for multiplexer in children(pdu, 'MULTIPLEXER'):
                self.multiplexers.setdefault(attribute(pdu, 'ID'), self.multiplexer(multiplexer))
        self.frames = [{'id': attribute(f, 'ID'), 'bytes': number_of(child(f, 'BYTE-LENGTH'), 0),
                        'instances': instances(f), 'name': leaf_text(last(f, 'SHORT-NAME')) or '',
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
    def cycle_time(triggering):
        cycle = None
        for value in path(triggering, 'TIMINGS', 'CYCLIC-TIMING', 'REPEATING-TIME-RANGE', 'VALUE'):
            text = leaf_text(value)
            if text is not None:
                cycle = duration_nanoseconds(text)
        return cycle

    @staticmethod
    def multiplexer(element):
        def first_segment_position(part):
            segments = path(part, 'SEGMENT-POSITIONS', 'SEGMENT-POSITION')
            return number_of(last(segments[0], 'BIT-POSITION'), 0) if segments else 0
        switch_positions = [leaf_text(b) for s in children(element, 'SWITCH') for b in children(s, 'BIT-POSITION')]
        switch_positions = [t for t in switch_positions if t is not None]
        dynamic = children(element, 'DYNAMIC-PART')
        static = children(element, 'STATIC-PART')
        return {
            'switch': integer(switch_positions[-1]) if switch_positions else None,
            'dynamic': first_segment_position(dynamic[-1]) if dynamic else 0,
            'static': first_segment_position(static[-1]) if static else 0,
            'switched': [(attribute(last(i, 'PDU-REF'), 'ID-REF'), number_of(last(i, 'SWITCH-CODE'), 0))
                         for d in dynamic for i in path(d, 'SWITCHED-PDU-INSTANCES', 'SWITCHED-PDU-INSTANCE')],
            'static_pdu': next((attribute(r, 'ID-REF') for r in reversed(
                [r for p in static for i in children(p, 'STATIC-PDU-INSTANCE') for r in children(i, 'PDU-REF')])), ''),
        }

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
        unit_of_scaling = False
        lower = upper = ''
        rational = None
        descriptions = ''
        for method in methods:
            method_unit = None
            for ref in children(method, 'UNIT-REF'):
                method_unit = attribute(ref, 'ID-REF')
            for constr in path(method, 'PHYS-CONSTRS', 'SCALE-CONSTR'):
                lower = leaf_text(child(constr, 'LOWER-LIMIT')) or lower
                upper = leaf_text(child(constr, 'UPPER-LIMIT')) or upper
            gives_scaling = False
            texts = []
            for scale in path(method, 'COMPU-INTERNAL-TO-PHYS', 'COMPU-SCALES', 'COMPU-SCALE'):
                coeffs = child(scale, 'COMPU-RATIONAL-COEFFS')
                if coeffs is not None and rational is None:
                    # Every V holds its place, an empty one too.
                    numerators = [leaf_text(v) or '' for v in path(coeffs, 'COMPU-NUMERATOR', 'V')]
                    denominators = [leaf_text(v) or '' for v in path(coeffs, 'COMPU-DENOMINATOR', 'V')]
                    rational = (numerators, denominators[0] if denominators else '')
                    gives_scaling = True
                constants = [vt for c in children(scale, 'COMPU-CONST') for vt in children(c, 'VT')]
                if constants:
                    texts.append((leaf_text(last(scale, 'LOWER-LIMIT')) or '') + '=' + (leaf_text(constants[-1]) or ''))
            if gives_scaling:
                unit_ref, unit_of_scaling = method_unit or '', True
            elif method_unit is not None and not unit_of_scaling:
                unit_ref = method_unit
            if not descriptions:
                descriptions = '; '.join(texts)
        return {'id': attribute(element, 'ID'), 'base': base,
                'bits': number_of(child(coded, 'BIT-LENGTH'), 0) if coded is not None else 0,
                'unit': unit_ref, 'lower': lower, 'upper': upper, 'scaling': Fibex.scaling(rational),
                'descriptions': descriptions}

    @staticmethod
    def scaling(rational):
        if rational is None:
            return ('0', '1')
        numerators, denominator = rational
        d = real(denominator) or 1.0

        def coefficient(i):
            if i >= len(numerators):
                return '0'
            if d == 1.0:
                return numerators[i] or '0'
            return shortest_g(real(numerators[i]) / d)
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

    def sent_in_a_cluster(self, frame_id):
        return any(t['frame'] == frame_id and t['cluster'] >= 0 for t in self.triggerings)

    def row(self, signal):
        return {'cluster': -1, 'slot': -1, 'id': -1, 'pdu_pos': -1, 'base': -1, 'rep': -1,
                'short': signal['short'], 'long': signal['long'], 'desc': signal['desc'], 'unit': '',
                'lower': '', 'upper': '', 'bytes': -1, 'bit': -1, 'bits': -1, 'hl': True, 'type': '',
                'offset': '', 'factor': '', 'frame': '', 'pdu': '', 'mux': '', 'descriptions': '', 'cycle': None}

    def apply_codings(self, signal, row):
        found = False
        for c in self.codings:
            if c['id'] != signal['coding']:
                continue
            found = True
            row.update(bits=c['bits'], type=c['base'], lower=c['lower'], upper=c['upper'],
                       offset=c['scaling'][0], factor=c['scaling'][1], descriptions=c['descriptions'])
            if c['unit']:
                unit = next((u for u in self.units if u['id'] == c['unit']), None)
                if unit is not None:
                    row['unit'] = (unit['display'] or '') if unit['has_display'] else unit['short']
        return found

    @staticmethod
    def first_instance(owner, signal_id):
        return next((i for i in owner['instances'] if i['ref'] == signal_id), None)

    @staticmethod
    def placement():
        return {'placed': False, 'sent': False, 'bytes': -1, 'bit': -1, 'hl': True, 'pdu_pos': None,
                'triggering': None, 'frame': '', 'pdu': '', 'mux': ''}

    def place_in_frames(self, signal, cluster):
        """cluster None: over the triggerings of every cluster."""
        placement = self.placement()
        for frame in self.frames:
            instance = self.first_instance(frame, signal['id'])
            if instance is None:
                continue
            placement['sent'] = placement['sent'] or self.sent_in_a_cluster(frame['id'])
            if placement['triggering'] is not None:
                continue
            placement.update(placed=True, bytes=frame['bytes'], bit=instance['bit'], hl=instance['hl'], frame=frame['name'])
            t = self.last_triggering(frame['id'], cluster)
            if t is not None:
                placement.update(triggering=t, pdu_pos=t['pdu_pos'])
        return placement

    def sendings(self, cluster):
        """PDU id -> how the frames send it (cluster None: over every cluster, sent or not)."""
        sendings = {}

        def send(ref, position, frame, t, in_a_cluster):
            sending = sendings.setdefault(ref, {'pos': -1, 'triggering': None, 'sent': False, 'frame': ''})
            sending.update(pos=position, code=None, switch=None)
            sending['sent'] = sending['sent'] or in_a_cluster
            if t is not None or sending['triggering'] is None:
                sending['frame'] = frame['name']
            if t is not None:
                sending['triggering'] = t
            return sending

        def wrap(value):
            value %= 2**32
            return value - 2**32 if value >= 2**31 else value

        for frame in self.frames:
            if not frame['pdus']:
                continue
            t = self.last_triggering(frame['id'], cluster)
            if cluster is not None and t is None:
                continue
            in_a_cluster = self.sent_in_a_cluster(frame['id'])
            for ref, position in frame['pdus']:
                sending = send(ref, position, frame, t, in_a_cluster)
                multiplexer = self.multiplexers.get(ref)
                if multiplexer is None:
                    continue
                sending['switch'] = multiplexer['switch']
                for switched, code in multiplexer['switched']:
                    send(switched, wrap(position + multiplexer['dynamic']), frame, t, in_a_cluster)['code'] = code
                if multiplexer['static_pdu']:
                    part = send(multiplexer['static_pdu'], wrap(position + multiplexer['static']), frame, t,
                                in_a_cluster)
                    if multiplexer['switch'] is not None:
                        part['switch'] = wrap(multiplexer['switch'] - multiplexer['static'])
        return sendings

    def place_in_pdus(self, signal, cluster):
        placement = self.placement()
        sendings = self.any_sendings if cluster is None else self.cluster_sendings
        for pdu in self.pdus:
            instance = self.first_instance(pdu, signal['id'])
            if instance is None:
                continue
            any_sending = self.any_sendings.get(pdu['id'])
            placement['sent'] = placement['sent'] or (any_sending is not None and any_sending['sent'])
            if placement['triggering'] is not None:
                continue
            placement.update(placed=True, bytes=pdu['bytes'], bit=instance['bit'], hl=instance['hl'], pdu=pdu['name'])
            sending = sendings.get(pdu['id'])
            if sending is None:
                continue
            mux = 'm%d' % sending['code'] if sending['code'] is not None else (
                'M' if sending['switch'] == instance['bit'] else '')
            placement.update(pdu_pos=sending['pos'], triggering=sending['triggering'], frame=sending['frame'], mux=mux)
        return placement

    def node_placement(self, place, signal, cluster):
        """The rule of both layouts: a signal no cluster sends shows under every node."""
        any_placement = place(signal, None)
        if not any_placement['sent']:
            return any_placement
        if cluster == -1:
            return None
        placement = place(signal, cluster)
        return placement if placement['triggering'] is not None else None

    def layout_rows(self, place, cluster):
        rows = []
        for signal in self.signals:
            placement = self.node_placement(place, signal, cluster)
            if placement is None:
                continue
            row = self.row(signal)
            if self.apply_codings(signal, row) and placement['placed']:
                row.update(bytes=placement['bytes'], bit=placement['bit'], hl=placement['hl'],
                           frame=placement['frame'], pdu=placement['pdu'], mux=placement['mux'])
                if placement['pdu_pos'] is not None:
                    row['pdu_pos'] = placement['pdu_pos']
                t = placement['triggering']
                if t is not None:
                    row.update(slot=t['slot'], id=t['id'], base=t['base'], rep=t['rep'], cycle=t['cycle'])
            row['cluster'] = cluster
            rows.append(row)
        return rows

    def rows(self, cluster):
        if self.version is not None and self.version < 200:
            return []
        if self.frame_layout():
            return self.layout_rows(self.place_in_frames, cluster)
        self.any_sendings = self.sendings(None)
        self.cluster_sendings = self.sendings(cluster) if cluster != -1 else {}
        return self.layout_rows(self.place_in_pdus, cluster)

    def nodes(self):
        if self.clusters:
            return list(range(len(self.clusters)))
        if self.signals and (self.version is None or self.version >= 200):
            return [-1]
        return []


def cells(row, all_columns):
    start = '%d' % row['bit'] + ('+%d' % row['pdu_pos'] if row['pdu_pos'] >= 1 else '')
    first = [row['short'], row['long'], row['desc'], row['unit'], row['lower'], row['upper'],
             '%d' % row['slot'], '%d' % row['base'], '%d' % row['rep'], '%d' % row['id'], '%d' % row['bytes'],
             start, '%d' % row['bits'], row['type'], 'Big Endian' if row['hl'] else 'Little Endian',
             row['factor'], row['offset']]
    if not all_columns:
        return first
    return first + [row['frame'], row['pdu'], row['mux'], row['descriptions'], milliseconds_text(row['cycle'])]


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
    all_columns = args[:2] == ['--columns', 'all']
    if all_columns:
        args = args[2:]
    with open(args[0], 'rb') as f:
        data = f.read()
    fibex = Fibex(ET.fromstring(data))
    out = sys.stdout.buffer
    if nodes:
        out.write(''.join('%d\n' % n for n in fibex.nodes()).encode())
        return
    encoding = declared_encoding(data)
    for row in fibex.rows(int(args[1]) if len(args) > 1 else 0):
        out.write(('\t'.join(escape(c) for c in cells(row, all_columns)) + '\n').encode(encoding, 'replace'))


if __name__ == '__main__':
    main(sys.argv[1:])
