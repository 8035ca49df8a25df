"""Writes a flat XML property list (one dict of scalars) with stable key
order, so regenerating gives the same bytes."""
import os
from xml.sax.saxutils import escape


def _value(v):
    if isinstance(v, bool):
        return '<true/>' if v else '<false/>'
    if isinstance(v, int):
        return f'<integer>{v}</integer>'
    if isinstance(v, float):
        return f'<real>{v:g}</real>'
    if isinstance(v, str):
        return f'<string>{escape(v)}</string>'
    raise TypeError(f'plist value of type {type(v).__name__}')


def write_plist(path, d):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for k in sorted(d):
        lines.append(f'\t<key>{escape(k)}</key>')
        lines.append(f'\t{_value(d[k])}')
    lines += ['</dict>', '</plist>']
    with open(path, 'w', encoding='utf-8', newline='\n') as fh:
        fh.write('\n'.join(lines) + '\n')
