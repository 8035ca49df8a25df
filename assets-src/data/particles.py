"""Particle definitions (XML property lists) and their textures.

pinata_explode: a one-shot burst of candy confetti falling under gravity;
the effect manager replaces its start colour with the piñata's colour and
its texture with explode_effect.png, so both are only defaults here.
particle_texture_shirion: a short golden shimmer of twinkles that burns on a
claimed day of the daily reward (shown at scale 0.3)."""
import os

from datagen.draw import Canvas
from datagen.plist import write_plist

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 0x302, 0x303


def draw_confetti(path):
    c = Canvas(64, 64)
    c.radial(32, 32, 30, (255, 255, 255, 255), (255, 255, 255, 0))
    c.star(32, 32, 22, 10, 5, (255, 255, 255, 255))
    return c.save(path)


def draw_twinkle(path):
    c = Canvas(64, 64)
    c.radial(32, 32, 31, (255, 250, 220, 230), (255, 220, 120, 0))
    c.star(32, 32, 30, 4, 4, (255, 255, 255, 255))
    c.star(32, 32, 16, 3, 4, (255, 255, 240, 255), rot=-45)
    return c.save(path)


def _colour(prefix, rgba):
    return {f'{prefix}{k}': v for k, v in zip(('Red', 'Green', 'Blue', 'Alpha'), rgba)}


def _variance(prefix, rgba):
    return {f'{prefix}Variance{k}': v for k, v in zip(('Red', 'Green', 'Blue', 'Alpha'), rgba)}


def pinata(folder):
    draw_confetti(f'{folder}/pinata_explode.png')
    d = {
        'configName': 'pinata_explode',
        'emitterType': 0,
        'maxParticles': 80,
        'duration': 0.1,
        'emissionRate': 800.0,
        'particleLifespan': 0.9, 'particleLifespanVariance': 0.3,
        'angle': 90.0, 'angleVariance': 180.0,
        'speed': 420.0, 'speedVariance': 160.0,
        'gravityx': 0.0, 'gravityy': -900.0,
        'radialAcceleration': 0.0, 'radialAccelVariance': 0.0,
        'tangentialAcceleration': 0.0, 'tangentialAccelVariance': 0.0,
        'sourcePositionx': 0.0, 'sourcePositiony': 0.0,
        'sourcePositionVariancex': 20.0, 'sourcePositionVariancey': 20.0,
        'startParticleSize': 44.0, 'startParticleSizeVariance': 16.0,
        'finishParticleSize': 14.0, 'finishParticleSizeVariance': 6.0,
        'rotationStart': 0.0, 'rotationStartVariance': 180.0,
        'rotationEnd': 360.0, 'rotationEndVariance': 180.0,
        'blendFuncSource': GL_SRC_ALPHA, 'blendFuncDestination': GL_ONE_MINUS_SRC_ALPHA,
        'textureFileName': 'pinata_explode.png',
    }
    d.update(_colour('startColor', (1.0, 0.55, 0.75, 1.0)))
    d.update(_variance('startColor', (0.1, 0.1, 0.1, 0.0)))
    d.update(_colour('finishColor', (1.0, 1.0, 1.0, 0.0)))
    d.update(_variance('finishColor', (0.0, 0.0, 0.0, 0.0)))
    write_plist(f'{folder}/pinata_explode.plist', d)


def shimmer(folder):
    draw_twinkle(f'{folder}/particle_texture_shirion.png')
    d = {
        'configName': 'particle_texture_shirion',
        'emitterType': 0,
        'maxParticles': 120,
        'duration': 0.6,
        'emissionRate': 200.0,
        'particleLifespan': 0.9, 'particleLifespanVariance': 0.3,
        'angle': 90.0, 'angleVariance': 180.0,
        'speed': 420.0, 'speedVariance': 180.0,
        'gravityx': 0.0, 'gravityy': -250.0,
        'radialAcceleration': -150.0, 'radialAccelVariance': 50.0,
        'tangentialAcceleration': 60.0, 'tangentialAccelVariance': 40.0,
        'sourcePositionx': 0.0, 'sourcePositiony': 0.0,
        'sourcePositionVariancex': 60.0, 'sourcePositionVariancey': 60.0,
        'startParticleSize': 120.0, 'startParticleSizeVariance': 50.0,
        'finishParticleSize': 20.0, 'finishParticleSizeVariance': 10.0,
        'rotationStart': 0.0, 'rotationStartVariance': 45.0,
        'rotationEnd': 180.0, 'rotationEndVariance': 90.0,
        'blendFuncSource': GL_SRC_ALPHA, 'blendFuncDestination': GL_ONE,
        'textureFileName': 'particle_texture_shirion.png',
    }
    d.update(_colour('startColor', (1.0, 0.9, 0.45, 1.0)))
    d.update(_variance('startColor', (0.0, 0.1, 0.2, 0.0)))
    d.update(_colour('finishColor', (1.0, 1.0, 1.0, 0.0)))
    d.update(_variance('finishColor', (0.0, 0.0, 0.0, 0.0)))
    write_plist(f'{folder}/particle_texture_shirion.plist', d)


def build(res):
    folder = f'{res}/Glacey_res/pic/effect'
    os.makedirs(folder, exist_ok=True)
    pinata(folder)
    shimmer(f'{res}/Glacey_res/pic_particle')
