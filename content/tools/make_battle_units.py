# Writes the battle's unit templates (Prefabs/unat*), their animator
# controllers (Animators/) and the gauge bars under
# assets/ (the backgrounds come from content/art/make_backgrounds.py). Run from anywhere:
#   python3 content/tools/make_battle_units.py
import json, os
# OSTRAL_ASSETS names another assets folder to write to.
A = os.environ.get('OSTRAL_ASSETS') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
def w(path, obj):
    p = os.path.join(A, path); os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, 'w') as f:
        if isinstance(obj, str): f.write(obj)
        else: json.dump(obj, f, indent=1, ensure_ascii=False); f.write('\n')

# ---- gauge bars: 0.01 x 1 units at 100 px per unit --------------------------------
for name, col in [('gauge_ally', '#4fc36b'), ('gauge_enemy', '#e0483c'), ('gauge_trail', '#f2e36b'), ('gauge_back', '#3a2f3e')]:
    w(f'Sprites/UI/{name}.svg', f'<svg xmlns="http://www.w3.org/2000/svg" width="1" height="100" viewBox="0 0 1 100"><rect width="1" height="100" fill="{col}"/></svg>\n')

# ---- animator controller of a fighting unit ---------------------------------------
def controller(code):
    b = f'unat{code}00'
    fig = 'Figure'
    wait = {'name': 'wait', 'length': 1.0, 'loop': True, 'tracks': [
        {'path': fig, 'property': 'position', 'keys': [{'time': 0, 'value': [0, 0, 0]}, {'time': 0.5, 'value': [0, 0.04, 0]}, {'time': 1.0, 'value': [0, 0, 0]}]}]}
    fwd = {'name': 'forward', 'length': 0.6, 'loop': True, 'tracks': [
        {'path': fig, 'property': 'position', 'keys': [{'time': 0, 'value': [0, 0, 0]}, {'time': 0.15, 'value': [0, 0.08, 0]}, {'time': 0.3, 'value': [0, 0, 0]}, {'time': 0.45, 'value': [0, 0.08, 0]}, {'time': 0.6, 'value': [0, 0, 0]}]},
        {'path': fig, 'property': 'rotation', 'keys': [{'time': 0, 'value': 0}, {'time': 0.15, 'value': 4}, {'time': 0.3, 'value': 0}, {'time': 0.45, 'value': -4}, {'time': 0.6, 'value': 0}]}],
        'events': [{'time': 0.0, 'operation': 'PlayForwardSE'}]}
    atk = {'name': 'attack', 'length': 0.8, 'loop': False, 'tracks': [
        {'path': fig, 'property': 'position', 'keys': [{'time': 0, 'value': [0, 0, 0]}, {'time': 0.3, 'value': [0.12, 0, 0]}, {'time': 0.4, 'value': [-0.25, 0, 0]}, {'time': 0.8, 'value': [0, 0, 0]}]},
        {'path': 'Figure/Ally/body/arm', 'property': 'rotation', 'keys': [{'time': 0, 'value': 0}, {'time': 0.3, 'value': -50}, {'time': 0.4, 'value': 70}, {'time': 0.8, 'value': 0}]},
        {'path': 'Figure/Enemy/body/arm', 'property': 'rotation', 'keys': [{'time': 0, 'value': 0}, {'time': 0.3, 'value': -50}, {'time': 0.4, 'value': 70}, {'time': 0.8, 'value': 0}]}],
        'events': [{'time': 0.76, 'operation': 'OnCompleteAttack'}]}
    dmg = {'name': 'damage', 'length': 0.4, 'loop': False, 'tracks': [
        {'path': fig, 'property': 'rotation', 'keys': [{'time': 0, 'value': 0}, {'time': 0.1, 'value': -12}, {'time': 0.4, 'value': 0}]}]}
    dst = {'name': 'destroy', 'length': 1.0, 'loop': False, 'tracks': [
        {'path': fig, 'property': 'rotation', 'keys': [{'time': 0, 'value': 0}, {'time': 0.5, 'value': -80}]},
        {'path': fig, 'property': 'scale', 'keys': [{'time': 0, 'value': [1, 1, 1]}, {'time': 1.0, 'value': [0.6, 0.6, 1]}]}]}
    back = [{'to': b + '@forward', 'exitTime': 1.0, 'conditions': [{'parameter': 'isForward', 'mode': 'if'}]},
            {'to': b + '@wait', 'exitTime': 1.0, 'conditions': [{'parameter': 'isForward', 'mode': 'ifNot'}]}]
    trig = [{'to': b + '@attack', 'conditions': [{'parameter': 'doAttack'}]},
            {'to': b + '@damage', 'conditions': [{'parameter': 'doDamage'}]}]
    return {
        'parameters': [
            {'name': 'isForward', 'type': 'bool', 'default': False},
            {'name': 'isDestroy', 'type': 'bool', 'default': False},
            {'name': 'doAttack', 'type': 'trigger'},
            {'name': 'doDamage', 'type': 'trigger'},
            {'name': 'moveSpeed', 'type': 'float', 'default': 1.0},
            {'name': 'attackCycle', 'type': 'float', 'default': 1.0}],
        'defaultState': b + '@wait',
        'anyState': [{'to': b + '@destroy', 'conditions': [{'parameter': 'isDestroy', 'mode': 'if'}]}],
        'states': [
            {'name': b + '@wait', 'clip': wait, 'transitions': trig + [{'to': b + '@forward', 'conditions': [{'parameter': 'isForward', 'mode': 'if'}]}]},
            {'name': b + '@forward', 'clip': fwd, 'speedParameter': 'moveSpeed', 'transitions': trig + [{'to': b + '@wait', 'conditions': [{'parameter': 'isForward', 'mode': 'ifNot'}]}]},
            {'name': b + '@attack', 'clip': atk, 'speedParameter': 'attackCycle', 'transitions': back},
            {'name': b + '@damage', 'clip': dmg, 'transitions': back},
            {'name': b + '@destroy', 'clip': dst}]}

PARTS = ['body', 'body/head', 'body/arm', 'body/arm/weapon']
def look(code, which, palette):
    def sr(part, order):
        r = {'type': 'SpriteRenderer', 'sprite': f'Units/{code}/{part}', 'sortingOrder': order}
        if palette: r['palette'] = palette
        return [r]
    weapon = {'name': 'weapon', 'components': sr('weapon', 3)}
    arm = {'name': 'arm', 'position': [-0.05, 0.45, 0], 'components': sr('arm', 2), 'children': [weapon]}
    head = {'name': 'head', 'position': [0, 0.51, 0], 'components': sr('head', 1)}
    body = {'name': 'body', 'components': sr('body', 0), 'children': [head, arm]}
    return {'name': which, 'children': [body]}

def gauge(y):
    return {'name': 'Gauge', 'position': [0, y, -0.2], 'components': [{'type': 'LifePoint', 'scaleX': 80, 'scaleY': 0.06, 'gaugeDirection': 'RIGHT'}],
            'children': [{'name': f'LifePoint{i}', 'position': [0, 0, 0.1 * (i - 1)], 'components': [{'type': 'SpriteRenderer', 'sprite': s}]}
                         for i, s in [(1, 'UI/gauge_ally'), (2, 'UI/gauge_trail'), (3, 'UI/gauge_back')]]}

def fighter(code, radius, se):
    name = f'unat{code}00'
    w(f'Animators/{name}.json', controller(code))
    meshes = lambda which: [f'Figure/{which}/{p}' for p in PARTS]
    w(f'Prefabs/{name}.json', {
        'name': name,
        'components': [
            {'type': 'UnatB', 'unitCode': code, 'allyMeshs': meshes('Ally'), 'enemyMeshs': meshes('Enemy'),
             'weapon': 'Weapon', 'lifePointGauge': 'Gauge', 'attackSE': 'se_hit_thud'},
            {'type': 'CircleCollider2D', 'isTrigger': False, 'radius': radius},
            # The figure's poses are for looks only: a headless battle skips them.
            {'type': 'Animator', 'controller': f'Animators/{name}', 'cullingMode': 'cullUpdateTransforms'},
            {'type': 'AudioSource'}],
        'children': [
            {'name': 'Figure', 'children': [look(code, 'Ally', ''), look(code, 'Enemy', 'shadow')]},
            {'name': 'Weapon', 'position': [-0.55, 0.1, 0], 'components': [{'type': 'CircleCollider2D', 'isTrigger': True, 'radius': 0.25, 'enabled': False}]},
            gauge(1.1)]})

# ---- animator controller of a base: the summoning gesture, the flinch, the fall ----------
def base_controller(code):
    b = f'unat{code}00'
    looks = ['Figure/Ally/base', 'Figure/Enemy/base']
    wait = {'name': 'wait', 'length': 2.0, 'loop': True, 'tracks': [
        {'path': 'Figure', 'property': 'scale', 'keys': [{'time': 0, 'value': [1, 1, 1]}, {'time': 1.0, 'value': [1, 1.01, 1]}, {'time': 2.0, 'value': [1, 1, 1]}]}]}
    # A unit is sent: the building swells and settles.
    summon = {'name': 'attack', 'length': 0.5, 'loop': False, 'tracks': [
        {'path': 'Figure', 'property': 'scale', 'keys': [{'time': 0, 'value': [1, 1, 1]}, {'time': 0.15, 'value': [1.05, 0.95, 1]}, {'time': 0.3, 'value': [0.97, 1.05, 1]}, {'time': 0.5, 'value': [1, 1, 1]}]}]}
    flinch = {'name': 'damage', 'length': 0.3, 'loop': False, 'tracks': [
        {'path': 'Figure', 'property': 'position', 'keys': [{'time': 0, 'value': [0, 0, 0]}, {'time': 0.06, 'value': [0.08, 0, 0]}, {'time': 0.14, 'value': [-0.06, 0, 0]}, {'time': 0.22, 'value': [0.03, 0, 0]}, {'time': 0.3, 'value': [0, 0, 0]}]},
        {'path': 'Figure', 'property': 'rotation', 'keys': [{'time': 0, 'value': 0}, {'time': 0.08, 'value': -2}, {'time': 0.3, 'value': 0}]}]}
    # It falls: it shakes, sinks and fades while the ruin (a child of each look's
    # building, so only the shown side's ruin appears) comes up in its place.
    fall = {'name': 'destroy', 'length': 1.2, 'loop': False, 'tracks': [
        {'path': 'Figure', 'property': 'position', 'keys': [{'time': 0, 'value': [0, 0, 0]}, {'time': 0.1, 'value': [0.1, 0, 0]}, {'time': 0.2, 'value': [-0.1, 0, 0]}, {'time': 0.3, 'value': [0.08, 0, 0]}, {'time': 0.4, 'value': [0, 0, 0]}]},
        {'path': 'Figure', 'property': 'rotation', 'keys': [{'time': 0, 'value': 0}, {'time': 0.4, 'value': 0}, {'time': 0.8, 'value': -4}, {'time': 1.2, 'value': 0}]}]
        + [{'path': l, 'property': 'color', 'keys': [{'time': 0, 'value': [1, 1, 1, 1]}, {'time': 0.4, 'value': [1, 1, 1, 1]}, {'time': 1.0, 'value': [1, 1, 1, 0]}]} for l in looks]
        + [{'path': l + '/ruin', 'property': 'active', 'interpolation': 'step', 'keys': [{'time': 0, 'value': False}, {'time': 0.5, 'value': True}]} for l in looks]}
    back = [{'to': b + '@wait', 'exitTime': 1.0}]
    trig = [{'to': b + '@attack', 'conditions': [{'parameter': 'doAttack'}]},
            {'to': b + '@damage', 'conditions': [{'parameter': 'doDamage'}]}]
    return {
        'parameters': [
            {'name': 'isDestroy', 'type': 'bool', 'default': False},
            {'name': 'doAttack', 'type': 'trigger'},
            {'name': 'doDamage', 'type': 'trigger'}],
        'defaultState': b + '@wait',
        'anyState': [{'to': b + '@destroy', 'conditions': [{'parameter': 'isDestroy', 'mode': 'if'}]}],
        'states': [
            {'name': b + '@wait', 'clip': wait, 'transitions': trig},
            {'name': b + '@attack', 'clip': summon, 'transitions': trig + back},
            {'name': b + '@damage', 'clip': flinch, 'transitions': trig + back},
            {'name': b + '@destroy', 'clip': fall}]}

def base(code, radius):
    name = f'unat{code}00'
    def lk(which, palette):
        def sr(part, order, **extra):
            r = {'type': 'SpriteRenderer', 'sprite': f'Units/{code}/{part}', 'sortingOrder': order}
            if palette: r['palette'] = palette
            r.update(extra)
            return r
        ruin = {'name': 'ruin', 'active': False, 'components': [sr('ruin', 1)]}
        return {'name': which, 'children': [{'name': 'base', 'components': [sr('base', 0)], 'children': [ruin]}]}
    w(f'Animators/{name}.json', base_controller(code))
    w(f'Prefabs/{name}.json', {
        'name': name,
        'components': [
            {'type': 'UnatA', 'unitCode': code, 'allyMeshs': ['Figure/Ally/base'], 'enemyMeshs': ['Figure/Enemy/base']},
            {'type': 'CircleCollider2D', 'isTrigger': False, 'radius': radius},
            # The gestures are for looks only: a headless battle skips them.
            {'type': 'Animator', 'controller': f'Animators/{name}', 'cullingMode': 'cullUpdateTransforms'},
            {'type': 'AudioSource'}],
        'children': [{'name': 'Figure', 'children': [lk('Ally', ''), lk('Enemy', 'shadow')]}]})

# The three starting melee units (Squire, Ember Imp, Thorn Sprite).
fighter('01002', 0.45, 'slash')
fighter('02002', 0.40, 'claw')
fighter('03002', 0.40, 'thorn')
# Bases of the three places, the common boss (each place's base in the shadow look) and the
# milestone bosses, each larger than the last. Their parameters are in scripts/gen-combat-content.py.
BASE_RADII = {'001': 1.6, '009': 1.9, '010': 2.1, '011': 2.3, '012': 2.5}
for place in ['01', '02', '03']:
    for number, radius in BASE_RADII.items():
        base(place + number, radius)
